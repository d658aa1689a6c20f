// The page around the game: checks that the browser can run it, shows a loading bar while the
// package downloads, keeps the canvas sharp (its pixels are its CSS size times the screen's pixel
// ratio), offers full screen, and hands the game its flags from the address (?replay=NAME plays
// one of the site's replay scripts, or one from a URL of this site; ?trace=1 prints the trace
// lines).
(function () {
  "use strict";
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var bar = document.getElementById("loading-bar");
  var full = document.getElementById("fullscreen");
  var message = document.getElementById("message");

  function say(text) {
    loading.style.display = "none";
    canvas.style.display = "none";
    full.style.display = "none";
    message.textContent = text;
    message.style.display = "flex";
  }

  // A browser without WebGL at all is told here; one that has it but cannot start it (switched off,
  // no GPU allowed) is told by the game when it asks for its context (onNoWebGL below). A trial
  // context here would cost the start-up as long as a whole frame.
  function hasWebGL() {
    return typeof window.WebGLRenderingContext === "function" || typeof window.WebGLRenderingContext === "object";
  }

  // A share of the bar for a package's download ("... (loaded/total)").
  function progress(text, from, share) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
    if (m && +m[2] > 0) bar.style.width = (100 * (from + share * Math.min(1, m[1] / m[2]))).toFixed(1) + "%";
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    say("Pomelune cannot run in this browser: it needs WebAssembly. Please open this page in an up-to-date browser.");
    return;
  }
  if (!hasWebGL()) {
    say("Pomelune cannot run in this browser: it needs WebGL, which is missing or switched off. " +
        "Please turn on hardware acceleration or open this page in another browser.");
    return;
  }

  // The canvas is as many pixels as the screen shows under it.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var r = canvas.getBoundingClientRect();
    var w = Math.max(1, Math.round(r.width * ratio)), h = Math.max(1, Math.round(r.height * ratio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }
  // A window moved to another screen, or a zoom, changes the pixel ratio without a resize event
  // everywhere: the ratio and the window's size are looked at once a frame.
  var seen = "";
  (function watch() {
    var now = (window.devicePixelRatio || 1) + " " + window.innerWidth + " " + window.innerHeight;
    if (now !== seen) {
      seen = now;
      fit();
    }
    requestAnimationFrame(watch);
  })();
  window.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", fit);
  fit();

  // Full screen where the browser offers it.
  var root = document.documentElement;
  var enter = root.requestFullscreen || root.webkitRequestFullscreen;
  function fullNow() { return document.fullscreenElement || document.webkitFullscreenElement; }
  function showButton() { full.style.display = enter && !fullNow() && loading.style.display === "none" ? "block" : "none"; }
  full.addEventListener("click", function () {
    var p = enter.call(root);
    if (p && p.catch) p.catch(function () {});
  });
  document.addEventListener("fullscreenchange", function () { fit(); showButton(); });
  document.addEventListener("webkitfullscreenchange", function () { fit(); showButton(); });
  // No page scrolling, pinching or double-tap zoom while playing.
  ["touchmove", "gesturestart", "dblclick"].forEach(function (t) {
    document.addEventListener(t, function (e) { e.preventDefault(); }, { passive: false });
  });

  var params = new URLSearchParams(location.search);
  var args = [];
  var replay = params.get("replay");
  var fetched = "";
  if (replay) {
    var fromUrl = replay.indexOf("/") >= 0 || replay.indexOf(":") >= 0;
    // A fetched script keeps its file name, so messages about its lines name it. A bare name is
    // one of the site's own scripts (replays/), fetched only now: no player downloads them.
    if (fromUrl) fetched = "/fetched/" + (new URL(replay, location.href).pathname.split("/").pop() || "replay.txt");
    else fetched = "/replays/" + replay;
    if (fromUrl && new URL(replay, location.href).origin !== location.origin) {
      say("A replay can only come from this site: " + replay);
      return;
    }
    if (!fromUrl) replay = "replays/" + encodeURIComponent(replay);
    args.push("--replay", fetched, "--trace");
  } else if (params.get("trace") === "1") {
    args.push("--trace");
  }
  if (params.get("pace")) args.push("--frames-per-paint", params.get("pace"));
  if (params.get("seed")) args.push("--seed", params.get("seed"));

  // The game's pictures are decoded in a worker (pictures.js), started now so that it is ready by
  // the time the game asks; without one (no workers, no decompression streams, or its file not
  // found), the game decodes them itself.
  var decoder = null;
  if (typeof Worker === "function" && typeof DecompressionStream === "function") {
    try {
      decoder = new Worker("pictures.js");
      decoder.onerror = function (e) {
        e.preventDefault();
        if (Module.pomeluneDecoder === decoder) Module.pomeluneDecoder = null;
      };
    } catch (e) {
      decoder = null;
    }
  }

  var Module = {
    preRun: [],
    pomeluneDecoder: decoder,
    canvas: canvas,
    arguments: args,
    // The game decodes its own pictures and sounds, each when a screen first needs it: the packages'
    // files are only stored on arrival, not also decoded by the page (a picture element and a canvas
    // for every picture, all at once, on the main thread).
    noImageDecoding: true,
    noAudioDecoding: true,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // "Downloading data... (loaded/total)" while the first package comes: the whole bar. It also
    // makes the game's start wait for a task of its own once the package's files are stored
    // ("Running..."), rather than follow them in the same task.
    setStatus: function (text) { progress(text, 0, 1); },
    // The splash is up: the bar goes; the levels' pictures and sounds come in the background
    // while the menu plays.
    onFirstFrame: function () {
      window.pomeluneFirstFrameAt = performance.now();
      loading.className = "over";
      loading.style.display = "none";
      showButton();
    },
    // A screen that needs what has not come yet waits for it, with the bar over the game.
    onWaiting: function (on) {
      loading.style.display = on ? "block" : "none";
      showButton();
    },
    postRun: [function () {
      // The second package's bar, seen only while a screen waits for it.
      Module.setStatus = function (text) { progress(text, 0, 1); };
      var waiting = false;
      Module.monitorRunDependencies = function (left) {
        if (left > 0) waiting = true;
        if (left !== 0 || !waiting) return;
        Module.pomeluneAssetsIn = true;
        delete Module.setStatus;
        app.settled();
      };
      var rest = document.createElement("script");
      rest.src = "pomelune-assets.js";
      rest.onerror = function () { say("Pomelune could not load its pictures. Check the connection and reload the page."); };
      document.body.appendChild(rest);
    }],
    onStartFailed: function (why) { say("Pomelune did not start: " + why); },
    onGameEnded: function () {
      app.ended();
      say("Pomelune has closed. Tap here to play again.");
      message.style.cursor = "pointer";
      message.addEventListener("click", function () { location.reload(); });
    },
    onNoWebGL: function () { say("Pomelune cannot draw in this browser: WebGL could not be started."); },
    onAbort: function (what) {
      console.error("pomelune: the game stopped: " + what);
      say("Pomelune stopped unexpectedly. Reloading the page starts it again.");
    },
  };
  if (fetched) {
    Module.preRun.push(function () {
      addRunDependency("replay");
      fetch(replay, { credentials: "same-origin" })
        .then(function (r) { if (!r.ok) throw new Error("HTTP " + r.status); return r.text(); })
        .then(function (text) { FS.mkdirTree(fetched.substring(0, fetched.lastIndexOf("/"))); FS.writeFile(fetched, text); })
        .catch(function (e) { console.log("pomelune: cannot fetch the replay script \"" + replay + "\" (" + e.message + ")"); })
        .then(function () { removeRunDependency("replay"); });
    });
  }
  window.Module = Module;

  // For the console and for tests: "dump" and "state" print at once; where(PICTURE) is the
  // picture's box on the page (and its centre in design units); time() is the game's clock;
  // decoding() says where the pictures were decoded.
  window.pomelune = {
    command: function (line) { Module.ccall("pomelune_command", null, ["string"], [line]); },
    where: function (label) {
      var s = Module.ccall("pomelune_where", "string", ["string"], [label]);
      if (!s) return null;
      var v = s.split(" ").map(Number);
      return { left: v[0], top: v[1], width: v[2], height: v[3], x: v[0] + v[2] / 2, y: v[1] + v[3] / 2,
               designX: v[4], designY: v[5] };
    },
    time: function () { return Module.ccall("pomelune_time", "number", [], []); },
    // How many pictures were decoded by the page's worker, and how many on the page's own thread.
    decoding: function () {
      var v = Module.ccall("pomelune_decoding", "string", [], []).split(" ").map(Number);
      return { worker: v[0], here: v[1] };
    },
  };

  // The page as an app on a tablet: kept for play without a network (the worker), its storage kept
  // (the settings, the photos), the screen kept on while a child plays. Console lines start with
  // "pomelune:" as the game's own do.
  var app = (function () {
    var worker = navigator.serviceWorker;
    var lock = null, playing = true;
    var said = function (text) { console.log("pomelune: " + text); };
    // The screen stays on while the game shows; the browser lets go of the lock whenever the page
    // is hidden, so it is taken again on each return.
    function keepAwake() {
      if (!playing || lock || document.visibilityState !== "visible" || !navigator.wakeLock) return;
      navigator.wakeLock.request("screen").then(function (l) {
        lock = l;
        l.addEventListener("release", function () { if (lock === l) lock = null; });
        if (!playing) l.release();
      }, function () {});  // refused (battery saver, no focus): the screen dims as usual
    }
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState !== "visible") return;
      keepAwake();
      // Back in front is when a new version is looked for; it is stored in the background and
      // plays from the next launch.
      if (worker && worker.controller) worker.getRegistration().then(function (r) { if (r) r.update().catch(function () {}); });
    });
    if (worker) {
      worker.addEventListener("message", function (e) {
        if (e.data && e.data.pomelune === "say") console.warn(e.data.line);
      });
      worker.startMessages();
    }
    return {
      // Once the game is in: the worker is registered (its install fetches the files the game has
      // just loaded, from the browser's cache), the storage asked to stay, the screen to stay on.
      settled: function () {
        keepAwake();
        if (worker && window.isSecureContext) {
          window.pomeluneWorker = worker.register("sw.js", { scope: "./" }).catch(function (e) {
            said("no offline play in this browser (" + e.message + ")");
          });
        } else {
          said("this browser keeps no copy for offline play (it needs HTTPS)");
        }
        if (navigator.storage && navigator.storage.persist) {
          window.pomelunePersisted = navigator.storage.persisted().then(function (kept) {
            return kept || navigator.storage.persist();
          }).then(function (kept) {
            said(kept ? "the browser keeps the settings and photos for good"
                      : "the browser may clear the settings and photos when the device runs short of space");
            return kept;
          }, function () { return false; });
        }
      },
      ended: function () {
        playing = false;
        if (lock) lock.release();
      },
      awake: function () { return !!lock; },
    };
  })();
  window.pomelune.awake = app.awake;

  var script = document.createElement("script");
  script.src = "pomelune.js";
  script.onerror = function () { say("Pomelune could not be loaded. Check the connection and reload the page."); };
  document.body.appendChild(script);
})();
