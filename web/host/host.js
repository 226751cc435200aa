// The page is the game's host application: it receives every request of the
// game's host bridge (a type and a JSON text) and answers with the reply the
// game's handlers read. It plays videos, opens the host's pages and red
// packets as overlays, keeps the red-packet balance, the user id and the
// uploaded save set in localStorage, and logs every request and reply.
//
// The game's web channel calls `nimbraHost.invoke(type, text)`; replies go
// back through `Module._nimbra_host_reply` and reach the game between frames.
// For tests and integrators `window.nimbra` offers state(), screenPoint(path)
// and hostLog. Loaded before the game's script; sets no Module fields.
(function () {
  "use strict";

  const Type = {
    Withdraw: 10003, MissionRp: 10004, LevelupRp: 10005, EraseRp: 10006, Task: 10007,
    Wheel: 10008, Sign: 10009, FreeRp: 10011, TLB: 10012, FloatBox: 10013, Egg: 10014,
    CashTask: 10015, Deposit: 10016, Setting: 10017, Dp: 10018, BubbleRp: 10019, Rank: 10023,
    VideoAd: 20001, UserInfo: 20002, NewbeeDp: 20003, UserData: 20005, TaskAward: 30001,
  };
  const TypeName = {};
  for (const [name, value] of Object.entries(Type)) TypeName[value] = name;

  // The host's pages: what each overlay is called.
  const Pages = {
    [Type.Withdraw]: ["提现", "Withdrawal"],
    [Type.Task]: ["任务", "Tasks"],
    [Type.Wheel]: ["幸运转盘", "Lucky wheel"],
    [Type.Sign]: ["每日签到", "Sign-in"],
    [Type.FreeRp]: ["领红包", "Receive a red packet"],
    [Type.TLB]: ["限时福利", "Time-limited bonus"],
    [Type.Egg]: ["砸金蛋", "Gold egg"],
    [Type.CashTask]: ["现金任务", "Cash tasks"],
    [Type.Deposit]: ["存钱罐", "Deposit"],
    [Type.Dp]: ["领点券", "Draw points"],
    [Type.NewbeeDp]: ["新人点券", "Newcomer draw points"],
    [Type.Rank]: ["排行榜", "Rank"],
    [Type.Setting]: ["设置", "Settings"],
  };
  const RedPackets = {
    [Type.MissionRp]: "通关红包",
    [Type.LevelupRp]: "升级红包",
    [Type.EraseRp]: "消除红包",
    [Type.FloatBox]: "天降红包",
    [Type.BubbleRp]: "气泡红包",
  };

  // What tests and integrators may change.
  const config = {
    videoSeconds: 5,         // length of a video
    videoAvailable: true,    // false: every video fails to load ("msg" -1)
    redPacketAmount: null,   // the next red packets' amount; null: 50 to 300 at random
    newcomerPageOnce: true,  // the newcomer page opens for a new player only
  };

  // --- Storage: localStorage, or memory where the browser refuses it. ---
  const memory = {};
  const store = {
    get(key) {
      try { const v = localStorage.getItem(key); return v === null ? undefined : v; }
      catch (e) { return memory[key]; }
    },
    set(key, value) {
      memory[key] = value;
      try { localStorage.setItem(key, value); return true; }
      catch (e) { console.warn("nimbra host: localStorage refused " + key, e); return false; }
    },
  };
  const Keys = {
    balance: "nimbra.host.balance",
    userId: "nimbra.host.userId",
    saveSet: "nimbra.host.saveSet",
    newcomer: "nimbra.host.newcomerShown",
    showLog: "nimbra.host.showLog",
  };

  function userId() {
    let id = store.get(Keys.userId);
    if (!id || !/^[A-Za-z0-9_-]{1,64}$/.test(id)) {
      const bytes = new Uint8Array(8);
      crypto.getRandomValues(bytes);
      id = "web" + Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
      store.set(Keys.userId, id);
    }
    return id;
  }
  function balance() {
    const n = parseInt(store.get(Keys.balance) || "0", 10);
    return Number.isFinite(n) && n >= 0 ? n : 0;
  }
  function addToBalance(amount) {
    store.set(Keys.balance, String(Math.min(balance() + amount, 2147483647)));
  }

  // --- The log of every request and reply. ---
  const kMaxLog = 2000;
  const hostLog = [];
  const started = performance.now();
  let logSeq = 0;
  function record(direction, type, text, method) {
    const entry = {
      seq: ++logSeq,
      ms: Math.round(performance.now() - started),
      direction,
      type,
      name: TypeName[type] || "",
      text,
    };
    if (method) entry.method = method;
    hostLog.push(entry);
    if (hostLog.length > kMaxLog) hostLog.splice(0, hostLog.length - kMaxLog);
    logView.add(entry);
  }

  // --- The game's side: replies in, queries out. ---
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  function game() {
    const m = window.Module;
    return m && typeof m._nimbra_host_reply === "function" && m.HEAPU8 ? m : null;
  }
  // Writes `parts` one after the other into the game's input buffer; their byte lengths.
  function writeInput(m, parts) {
    const bytes = parts.map((p) => encoder.encode(p));
    const total = bytes.reduce((n, b) => n + b.length, 0);
    const ptr = m._nimbra_buffer(total);
    let at = ptr;
    for (const b of bytes) { m.HEAPU8.set(b, at); at += b.length; }  // HEAPU8 after any growth
    return { ptr, lengths: bytes.map((b) => b.length) };
  }
  function readCString(m, ptr) {
    if (!ptr) return null;
    const heap = m.HEAPU8;
    let end = ptr;
    while (heap[end] !== 0) ++end;
    return decoder.decode(heap.subarray(ptr, end));
  }

  const waiting = [];  // replies made before the game could take them
  function sendReply(objectName, method, text) {
    const m = game();
    if (!m) { waiting.push([objectName, method, text]); return; }
    const input = writeInput(m, [objectName, method, text]);
    m._nimbra_host_reply(input.ptr, input.lengths[0], input.lengths[1], input.lengths[2]);
  }
  function flushWaiting() {
    if (!game()) return;
    while (waiting.length) sendReply(...waiting.shift());
  }
  let startedMs = null;  // when the game's main started, ms after the page's navigation
  window.addEventListener("nimbra-started", () => {
    startedMs = performance.now();
    flushWaiting();
  });

  // Answers a request: to the "eval" target it named, else to `fallback`.
  function reply(type, request, fallback, value) {
    const target = (request && typeof request.eval === "string" && request.eval) || fallback;
    const dot = target.indexOf(".");
    const objectName = dot > 0 ? target.slice(0, dot) : "KivSdkMgr";
    const method = dot > 0 ? target.slice(dot + 1) : target;
    const text = JSON.stringify(value);
    record("reply", type, text, method);
    sendReply(objectName, method, text);
  }

  // --- Overlays. ---
  const css = `
    .nh-layer { position: fixed; inset: 0; z-index: 50; display: flex; align-items: center;
      justify-content: center; background: rgba(20, 16, 30, 0.62);
      font-family: "WenQuanYi Micro Hei", "Noto Sans CJK SC", "PingFang SC", sans-serif;
      -webkit-tap-highlight-color: transparent; user-select: none; touch-action: none; }
    .nh-card { position: relative; width: min(82vw, 420px); border-radius: 22px; padding: 28px 22px 22px;
      box-sizing: border-box; text-align: center; color: #4a3426; background: #fff7e8;
      box-shadow: 0 10px 30px rgba(0,0,0,.35); }
    .nh-title { font-size: 26px; font-weight: bold; margin: 4px 0 4px; }
    .nh-sub { font-size: 15px; opacity: .7; margin-bottom: 18px; }
    .nh-body { font-size: 17px; line-height: 1.5; margin: 12px 0 20px; }
    .nh-button { display: inline-block; min-width: 150px; min-height: 48px; padding: 0 22px;
      border: 0; border-radius: 24px; font-size: 20px; font-weight: bold; color: #fff;
      background: linear-gradient(#ffb347, #f0862a); box-shadow: 0 4px 0 #c2621a; cursor: pointer; }
    .nh-close { position: absolute; top: 6px; right: 6px; width: 48px; height: 48px; border: 0;
      border-radius: 24px; background: rgba(0,0,0,.12); color: inherit; font-size: 26px;
      line-height: 48px; cursor: pointer; padding: 0; }
    .nh-red { background: linear-gradient(#f2453d, #c9201c); color: #ffe9a8; }
    .nh-red .nh-close { background: rgba(0,0,0,.2); }
    .nh-red .nh-button { color: #b3261e; background: linear-gradient(#ffe9a8, #f7c95a);
      box-shadow: 0 4px 0 #b8861f; min-width: 120px; min-height: 120px; border-radius: 60px;
      font-size: 40px; }
    .nh-amount { font-size: 44px; font-weight: bold; margin: 6px 0 16px; }
    .nh-video { background: #111; color: #fff; padding: 0; overflow: hidden; }
    .nh-screen { height: min(60vh, 420px); position: relative; overflow: hidden;
      background: linear-gradient(135deg, #3b6fd8, #8a4fd1, #e0607e, #f2a541);
      background-size: 400% 400%; animation: nh-flow 4s ease infinite; }
    .nh-screen .nh-fish { position: absolute; left: 50%; top: 45%; width: 90px; height: 54px;
      margin: -27px 0 0 -45px; border-radius: 50% 40% 40% 50%; background: #ffd35a;
      animation: nh-swim 1.6s ease-in-out infinite alternate; }
    .nh-screen .nh-fish::after { content: ""; position: absolute; right: -30px; top: 12px;
      border-left: 34px solid #ffd35a; border-top: 15px solid transparent;
      border-bottom: 15px solid transparent; }
    .nh-count { position: absolute; left: 12px; top: 12px; min-height: 40px; padding: 0 14px;
      border-radius: 20px; background: rgba(0,0,0,.5); font-size: 17px; line-height: 40px; }
    .nh-video .nh-close { background: rgba(0,0,0,.5); color: #fff; z-index: 1; }
    .nh-caption { padding: 14px; font-size: 17px; }
    .nh-progress { height: 6px; background: rgba(255,255,255,.2); }
    .nh-progress > div { height: 100%; width: 0; background: #ffd35a; }
    .nh-toast { position: fixed; left: 50%; top: 40%; transform: translateX(-50%); z-index: 60;
      padding: 12px 20px; border-radius: 12px; background: rgba(0,0,0,.75); color: #fff;
      font: 17px sans-serif; pointer-events: none; }
    .nh-log { position: fixed; left: 0; right: 0; bottom: 0; height: 38vh; z-index: 70;
      overflow: auto; background: rgba(10,10,10,.88); color: #cfe; font: 11px/1.35 monospace;
      padding: 6px 8px; box-sizing: border-box; white-space: pre-wrap; word-break: break-all; }
    .nh-log .nh-r { color: #fd8; }
    .nh-log-toggle { position: fixed; left: 0; bottom: 0; z-index: 71; width: 48px; height: 48px;
      border: 0; border-top-right-radius: 12px; background: rgba(0,0,0,.45); color: #fff;
      font: bold 12px monospace; cursor: pointer; }
    @keyframes nh-flow { 0% { background-position: 0% 50%; } 50% { background-position: 100% 50%; }
      100% { background-position: 0% 50%; } }
    @keyframes nh-swim { from { transform: translate(-60px, -20px) rotate(-6deg); }
      to { transform: translate(60px, 20px) rotate(6deg); } }
  `;
  function whenBody(fn) {
    if (document.body) fn();
    else document.addEventListener("DOMContentLoaded", fn, { once: true });
  }
  whenBody(() => {
    const style = document.createElement("style");
    style.textContent = css;
    document.head.appendChild(style);
  });

  function el(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  // A full-page layer (it takes every touch away from the game) holding one card.
  function openLayer(kind, cardClass) {
    const layer = el("div", "nh-layer");
    layer.dataset.overlay = kind;
    const card = el("div", "nh-card" + (cardClass ? " " + cardClass : ""));
    layer.appendChild(card);
    whenBody(() => document.body.appendChild(layer));
    return { layer, card };
  }
  function closeButton(onClose) {
    const b = el("button", "nh-close", "×");
    b.type = "button";
    b.setAttribute("aria-label", "关闭");
    b.dataset.action = "close";
    b.addEventListener("click", onClose);
    return b;
  }
  function toast(text, ms) {
    const t = el("div", "nh-toast", text);
    whenBody(() => document.body.appendChild(t));
    setTimeout(() => t.remove(), ms || 1500);
  }

  // A host page: an overlay naming the page, closed by its button.
  function openPage(type, request) {
    const [title, subtitle] = Pages[type] || ["宿主页面", TypeName[type] || String(type)];
    const { layer, card } = openLayer("page");
    layer.dataset.page = TypeName[type] || String(type);
    const close = () => { layer.remove(); };
    card.appendChild(closeButton(close));
    card.appendChild(el("div", "nh-title", title));
    card.appendChild(el("div", "nh-sub", subtitle));
    if (type === Type.Setting) {
      settingButtons(card, request);
    } else {
      card.appendChild(el("div", "nh-body", "这里是宿主应用的页面。"));
    }
    const ok = el("button", "nh-button", "知道了");
    ok.type = "button";
    ok.dataset.action = "ok";
    ok.addEventListener("click", close);
    card.appendChild(ok);
    return layer;
  }
  function settingButtons(card, request) {
    const state = { music: request && request.music === 1, voice: request && request.voice === 1 };
    const body = el("div", "nh-body");
    for (const [key, label, on, off] of [["music", "音乐", 1, -1], ["voice", "音效", 2, -2]]) {
      const b = el("button", "nh-button");
      b.type = "button";
      b.style.margin = "6px";
      const show = () => { b.textContent = label + (state[key] ? " 开" : " 关"); };
      show();
      b.addEventListener("click", () => {
        state[key] = !state[key];
        show();
        reply(Type.Setting, request, "KivSdkMgr.OnOpenSetting", { msg: state[key] ? on : off });
      });
      body.appendChild(b);
    }
    card.appendChild(body);
  }

  // A red packet: pays an amount of the page's choosing when opened ("msg" 1),
  // nothing when closed ("msg" 2).
  function openRedPacket(type, request, method) {
    const amount = config.redPacketAmount !== null
      ? config.redPacketAmount : 50 + Math.floor(Math.random() * 251);
    const { layer, card } = openLayer("redpacket", "nh-red");
    layer.dataset.page = TypeName[type];
    let answered = false;
    const answer = (msg) => {
      if (answered) return;
      answered = true;
      layer.remove();
      if (msg === 1) addToBalance(amount);
      const value = type === Type.BubbleRp ? { msg: msg === 1 ? 1 : 0 } : { type, msg };
      reply(type, request, "KivSdkMgr." + method, value);
    };
    card.appendChild(closeButton(() => answer(2)));
    card.appendChild(el("div", "nh-title", RedPackets[type]));
    card.appendChild(el("div", "nh-sub", "恭喜获得"));
    const shown = el("div", "nh-amount", "+" + amount);
    shown.dataset.amount = String(amount);
    card.appendChild(shown);
    const open = el("button", "nh-button", "開");
    open.type = "button";
    open.dataset.action = "open";
    open.addEventListener("click", () => answer(1));
    card.appendChild(open);
  }

  // A video: runs for config.videoSeconds (paused while the page is hidden);
  // "msg" 1 once it has run to the end, -1 when closed early or unavailable.
  let currentVideo = null;
  function playVideo(request) {
    if (currentVideo) currentVideo.answer(-1);  // a newer request replaces it
    if (!config.videoAvailable) {
      toast("暂无可播放的视频");
      reply(Type.VideoAd, request, "KivSdkMgr.OnOpenVideoAd", { msg: -1, type: Type.VideoAd });
      return;
    }
    const total = Math.max(0.1, Number(config.videoSeconds) || 5) * 1000;
    const { layer, card } = openLayer("video", "nh-video");
    const screen = el("div", "nh-screen");
    screen.appendChild(el("div", "nh-fish"));
    const count = el("div", "nh-count");
    screen.appendChild(count);
    const bar = el("div", "nh-progress");
    const fill = el("div");
    bar.appendChild(fill);
    const caption = el("div", "nh-caption", "看完视频即可领取奖励");
    let played = 0;
    let last = performance.now();
    let timer = 0;
    const video = {
      answer(msg) {
        if (currentVideo !== video) return;
        currentVideo = null;
        clearInterval(timer);
        layer.remove();
        reply(Type.VideoAd, request, "KivSdkMgr.OnOpenVideoAd", { msg, type: Type.VideoAd });
      },
    };
    currentVideo = video;
    const tick = () => {
      const now = performance.now();
      if (!document.hidden) played += now - last;
      last = now;
      const left = Math.max(0, Math.ceil((total - played) / 1000));
      count.textContent = left > 0 ? left + " 秒后获得奖励" : "奖励已获得";
      layer.dataset.secondsLeft = String(left);
      fill.style.width = Math.min(100, (played / total) * 100) + "%";
      if (played >= total) video.answer(1);
    };
    card.appendChild(closeButton(() => video.answer(-1)));
    card.appendChild(screen);
    card.appendChild(bar);
    card.appendChild(caption);
    tick();
    timer = setInterval(tick, 100);
  }

  // --- Requests. ---
  function parseRequest(text) {
    if (!text) return {};
    try {
      const v = JSON.parse(text);
      return v && typeof v === "object" ? v : {};
    } catch (e) {
      console.warn("nimbra host: request is not JSON", text);
      return {};
    }
  }
  function handle(type, request) {
    switch (type) {
      case Type.MissionRp: return openRedPacket(type, request, "OnOpenMissionRp");
      case Type.LevelupRp: return openRedPacket(type, request, "OnOpenLevelupRp");
      case Type.EraseRp: return openRedPacket(type, request, "OnOpenEraseRp");
      case Type.FloatBox: return openRedPacket(type, request, "OnOpenFloatBox");
      case Type.BubbleRp: return openRedPacket(type, request, "OnOpenBubbleRp");
      case Type.VideoAd: return playVideo(request);
      case Type.UserInfo:
        return reply(type, request, "KivSdkMgr.OnRequestUserInfo",
          { msg: { coin: balance(), user_id: userId() } });
      case Type.UserData:
        if (String(request.eval || "").endsWith(".OnLoadUserData")) {
          // Only a set uploaded before is handed back; without one there is no answer.
          const saved = store.get(Keys.saveSet);
          if (saved === undefined) return;
          let msg;
          try { msg = JSON.parse(saved); } catch (e) { msg = saved; }
          return reply(type, request, "KivSdkMgr.OnLoadUserData", { type, msg });
        }
        if (typeof request.data === "string") store.set(Keys.saveSet, request.data);
        return reply(type, request, "KivSdkMgr.OnSaveUserData", { msg: 1 });
      case Type.Rank:
        openPage(type, request);
        return reply(type, request, "KivSdkMgr.OnOpenRank", { state: 200 });
      case Type.NewbeeDp:
        if (config.newcomerPageOnce && store.get(Keys.newcomer) === userId()) return;
        store.set(Keys.newcomer, userId());
        return openPage(type, request);
      case Type.TaskAward:
        return;  // logged only
      default:
        if (Pages[type]) return openPage(type, request);
        console.warn("nimbra host: unknown request type " + type);
    }
  }

  const nimbraHost = {
    // Called by the game (its web channel) for every request; returns at once.
    invoke(type, text) {
      record("request", type, text);
      const request = parseRequest(text);
      // Answered after the game's frame, as a host application would.
      Promise.resolve().then(() => handle(type, request)).catch((e) => console.error(e));
    },
    userId,
    balance,
    savedSet: () => store.get(Keys.saveSet),
    get startedMs() { return startedMs; },
    config,
  };

  // --- The integrator's log view (toggle button; shown with ?hostlog). ---
  const logView = {
    panel: null,
    add(entry) {
      if (!this.panel) return;
      this.panel.appendChild(this.line(entry));
      while (this.panel.childNodes.length > 300) this.panel.removeChild(this.panel.firstChild);
      this.panel.scrollTop = this.panel.scrollHeight;
    },
    line(e) {
      const text = e.text.length > 240 ? e.text.slice(0, 240) + "…" : e.text;
      const d = el("div", e.direction === "reply" ? "nh-r" : "",
        `${(e.ms / 1000).toFixed(1)}s ${e.direction === "reply" ? "<-" : "->"} ${e.type} ` +
        `${e.name}${e.method ? " " + e.method : ""} ${text}`);
      return d;
    },
    toggle(show) {
      const on = show === undefined ? !this.panel : !!show;
      store.set(Keys.showLog, on ? "1" : "0");
      if (on && !this.panel) {
        this.panel = el("div", "nh-log");
        this.panel.dataset.overlay = "hostlog";
        for (const e of hostLog.slice(-300)) this.panel.appendChild(this.line(e));
        whenBody(() => { document.body.appendChild(this.panel); this.panel.scrollTop = 1e9; });
      } else if (!on && this.panel) {
        this.panel.remove();
        this.panel = null;
      }
      return on;
    },
  };
  whenBody(() => {
    const asked = /[?&]hostlog\b/.test(location.search) || store.get(Keys.showLog) === "1";
    if (!asked) return;
    const b = el("button", "nh-log-toggle", "log");
    b.type = "button";
    b.addEventListener("click", () => logView.toggle());
    document.body.appendChild(b);
    if (store.get(Keys.showLog) === "1") logView.toggle(true);
  });

  // --- For tests and integrators. ---
  const nimbra = {
    // The game's state dump (the sections of --dump-state), or null before the game runs.
    state() {
      const m = game();
      if (!m || typeof m._nimbra_state_json !== "function") return null;
      return JSON.parse(readCString(m, m._nimbra_state_json()));
    },
    // The centre of the scene object or UI element at `path` in CSS pixels of
    // the page ({x, y, active}), or null when there is none.
    screenPoint(path) {
      const m = game();
      if (!m || typeof m._nimbra_screen_point !== "function") return null;
      const input = writeInput(m, [String(path)]);
      const p = JSON.parse(readCString(m, m._nimbra_screen_point(input.ptr, input.lengths[0])));
      if (!p) return null;
      const canvas = m.canvas || document.getElementById("canvas");
      const r = canvas.getBoundingClientRect();
      return {
        x: r.left + (p.x / p.w) * r.width,
        y: r.top + ((p.h - p.y) / p.h) * r.height,
        active: p.active,
      };
    },
    hostLog,
    host: nimbraHost,
    toggleHostLog: (show) => logView.toggle(show),
  };

  window.nimbraHost = nimbraHost;
  window.nimbra = nimbra;
  window.Module = window.Module || {};
})();
