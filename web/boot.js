// Starts the game on the page: checks that the browser can run it, downloads
// the program and its data with a loading bar, then hands both to the
// emscripten runtime (nimbra.js). Host scripts (host/*.js) run before this
// file and may have put fields on window.Module; those are kept, and their
// preRun / postRun steps run before ours.
(function () {
  'use strict';

  const build = window.nimbraBuild || { version: 'dev', sizes: {} };
  const $ = (id) => document.getElementById(id);

  function showMessage(title, text, retry) {
    $('loading').classList.add('done');
    $('message-title').textContent = title;
    $('message-text').textContent = text;
    $('message-retry').hidden = !retry;
    $('message').hidden = false;
  }
  $('message-retry').addEventListener('click', () => location.reload());

  function hasWebAssembly() {
    try {
      return typeof WebAssembly === 'object' &&
        WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
    } catch (e) {
      return false;
    }
  }

  function hasWebGL() {
    try {
      const c = document.createElement('canvas');
      return !!(window.WebGLRenderingContext &&
        (c.getContext('webgl') || c.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }

  if (!hasWebAssembly()) {
    showMessage('This browser cannot run Nimbra',
      'It lacks WebAssembly. Please open the game in a current Chrome, Edge, Firefox or Safari.',
      false);
    return;
  }
  if (!hasWebGL()) {
    showMessage('This browser cannot draw Nimbra',
      'WebGL is missing or turned off (sometimes by the graphics driver or a setting). ' +
      'Please turn on hardware acceleration or use another browser.', false);
    return;
  }

  // --- loading bar over both downloads, in bytes as unpacked --------------
  const files = ['nimbra.wasm', 'nimbra.data'];
  const received = {};
  const expected = {};
  for (const f of files) {
    received[f] = 0;
    expected[f] = build.sizes[f] || 0;
  }
  let shownPercent = -1;
  function setProgress(percent, text) {
    if (percent !== shownPercent) {
      shownPercent = percent;
      $('loading-fill').style.width = percent + '%';
    }
    $('loading-text').textContent = text || 'Loading… ' + percent + '%';
  }
  function updateProgress() {
    let got = 0;
    let total = 0;
    for (const f of files) {
      got += received[f];
      total += Math.max(expected[f], received[f]);
    }
    const percent = total > 0 ? Math.min(99, Math.floor((got * 100) / total)) : 0;
    setProgress(percent);
  }

  // Downloads one file as bytes, reporting progress; rejects with a reason.
  async function download(name) {
    const url = name + '?v=' + encodeURIComponent(build.version);
    const response = await fetch(url);
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    if (!response.body || !response.body.getReader) {
      const buffer = await response.arrayBuffer();
      received[name] = buffer.byteLength;
      updateProgress();
      return buffer;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.byteLength;
      received[name] = length;
      updateProgress();
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const c of chunks) {
      bytes.set(c, at);
      at += c.byteLength;
    }
    return bytes.buffer;
  }

  function failedDownload(error) {
    console.error('boot: download failed', error);
    showMessage('The game could not be loaded',
      navigator.onLine === false
        ? 'You seem to be offline, and the game is not stored on this device yet. ' +
          'Connect once and try again.'
        : 'Its files did not arrive (' + error.message + '). Check the connection and try again.',
      true);
  }

  // Marks on the page's clock (performance.getEntriesByType('mark')), for
  // tools/web/measure: each download done, the program made, main started.
  const mark = (name) => performance.mark && performance.mark('nimbra-' + name);
  // The program compiles while the data still downloads.
  const wasm = download('nimbra.wasm').then((bytes) => {
    mark('wasm-downloaded');
    return WebAssembly.compile(bytes);
  });
  const data = download('nimbra.data');
  data.then(() => mark('data-downloaded'), () => {});
  wasm.catch(() => {});

  // --- the emscripten Module ------------------------------------------------
  const M = (window.Module = window.Module || {});
  const hostPreRun = [].concat(M.preRun || []);
  const hostPostRun = [].concat(M.postRun || []);
  M.canvas = $('canvas');
  M.preRun = hostPreRun;
  M.postRun = hostPostRun.concat([onStarted]);
  M.print = M.print || ((text) => console.log(text));
  M.printErr = M.printErr || ((text) => console.warn(text));
  M.setStatus = () => {};
  M.locateFile = (path) => path + '?v=' + encodeURIComponent(build.version);
  M.instantiateWasm = (imports, done) => {
    setProgress(99, 'Starting…');
    wasm
      .then((module) => WebAssembly.instantiate(module, imports).then((instance) => {
        mark('instantiated');
        done(instance, module);
      }))
      .catch((error) => {
        console.error('boot: cannot start the program', error);
        showMessage('The game could not start', String(error.message || error), true);
      });
    return {};
  };
  const hostAbort = M.onAbort;
  M.onAbort = (what) => {
    if (hostAbort) hostAbort(what);
    showMessage('The game stopped', 'Something went wrong (' + what + '). Reloading may help.',
      true);
  };
  M.canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    showMessage('The drawing stopped', 'The browser took the graphics away. Reload to go on.',
      true);
  });
  M.canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  function onStarted() {
    mark('started');
    $('loading').classList.add('done');
    window.nimbraStarted = true;
    window.dispatchEvent(new Event('nimbra-started'));
  }

  data.then((buffer) => {
    M.getPreloadedPackage = (name) => (name.endsWith('nimbra.data') ? buffer : null);
    const script = document.createElement('script');
    script.src = 'nimbra.js?v=' + encodeURIComponent(build.version);
    script.onerror = () => failedDownload(new Error('nimbra.js did not load'));
    document.body.appendChild(script);
  }, failedDownload);
  wasm.catch(failedDownload);

  // --- a second visit loads from the cache and plays offline ----------------
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('boot: no service worker', e));
  }
})();
