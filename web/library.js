// Functions the web build adds to, or changes in, emscripten's JS library
// (linked with --js-library).
mergeInto(LibraryManager.library, {
  // The pixel ratio the canvas is drawn at (SDL asks for it): the device's,
  // capped at Module.nimbraMaxPixelRatio (default 2) and so that the canvas
  // holds at most Module.nimbraMaxPixels pixels (default 1.6 million): a
  // dense phone screen would otherwise cost the frame rate for detail
  // nobody sees.
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio > 0) ? devicePixelRatio : 1;
    ratio = Math.min(ratio, Module['nimbraMaxPixelRatio'] || 2);
    var canvas = Module['canvas'];
    if (canvas && canvas.getBoundingClientRect) {
      var r = canvas.getBoundingClientRect();
      var area = r.width * r.height;
      if (area > 0) ratio = Math.min(ratio, Math.sqrt((Module['nimbraMaxPixels'] || 1600000) / area));
    }
    return Math.max(1, ratio);
  },
});
