// The page's side of the browser host: loads the game's module, turns touches, the mouse and
// keys into the game's finger events, runs frames from requestAnimationFrame only while the
// game says something moves, plays the synthesised sounds with Web Audio, forwards analytics
// calls as `quillmark` DOM events, and offers `window.skystack` to automation:
//
//   await window.skystack.ready;     // the first level is built
//   window.skystack.state();         // what skystack play --automation prints (CSS pixels)
//   window.skystack.stats();         // frames run and drawn, main-thread time per frame
//   await window.skystack.dailyLevel(date); // the daily board of a date as the page makes it, timed
'use strict';

(() => {
  const canvas = document.getElementById('game');
  const loading = document.getElementById('loading');
  const muteButton = document.getElementById('mute');
  const safeAreaProbe = document.getElementById('safe-area');

  // The drawing buffer follows devicePixelRatio up to this: beyond it a phone's fill rate
  // suffers more than the picture gains. Where moves draw slower than the display shows them
  // (a weak GPU, software rendering, a phone busy with something else), the game draws their
  // scene at fewer of the buffer's pixels and stretches it (its panels and text stay sharp,
  // and so does every frame at rest): the buffer keeps its size, since making it again stalls
  // the GPU for a frame or more.
  const MAX_PIXEL_RATIO = 2;
  let pixelRatioCap = MAX_PIXEL_RATIO;  // held elsewhere only by window.skystack.fixPixelRatio
  try {
    localStorage.removeItem('Skystack_PixelRatio');  // kept by earlier builds; no longer read
  } catch (e) { /* storage refused: nothing kept */ }
  const EFFECT_LANDING = 0;  // audio::kAllSoundEffects: landing, double stack, notice, tap
  const VIBRATION_MS = 12;
  const GPU_WAIT_MS = 8;  // between the start's looks at whether the shaders have compiled

  let resolveReady, rejectReady;
  const ready = new Promise((resolve, reject) => { resolveReady = resolve; rejectReady = reject; });
  ready.catch(() => {});  // a failure is shown on the page; automation sees the rejection

  let game = null;       // the module once the game runs
  let frameRequest = 0;  // the pending requestAnimationFrame, 0 when none
  let levelTouched = false;
  let readyResolved = false, firstFrameMarked = false;
  const stats = { animationFrames: 0, frameMilliseconds: [], frameTimes: [], drawnTimes: [] };

  function showMessage(text) {
    loading.classList.add('gone');
    document.getElementById('message-text').textContent = text;
    document.getElementById('message').classList.add('shown');
    rejectReady(new Error(text));
  }
  document.getElementById('reload').addEventListener('click', () => location.reload());

  // ---- The module first: its compilation runs beside everything below. Then WebGL2, on the
  // canvas the game draws on, sized first (a resize reallocates the drawing buffer).
  const modulePromise = loadModule();
  modulePromise.catch(() => {});  // reported by start(), or moot without WebGL2
  applySize(measure());
  const gl = canvas.getContext('webgl2', {
    alpha: false, depth: true, stencil: false, antialias: true,
    premultipliedAlpha: true, preserveDrawingBuffer: false, powerPreference: 'high-performance',
  });
  if (!gl) {
    showMessage('Skystack needs WebGL 2, which this browser does not offer or has switched off. ' +
                'A current Chrome, Safari, Firefox or Edge plays it.');
    return;
  }
  // A lost context (the GPU process restarted, the phone reclaimed memory, a start that
  // took the graphics too long) is waited out, during the start as in play: "One moment"
  // shows. A game that runs keeps its state meanwhile, and once the browser restores the
  // context it draws again where it stood; a start that was cut short starts again, from the
  // progress stored at every win. Where no restore comes, the page starts again by itself, a
  // few times in a row at most, before it asks the player to.
  const retriesKey = 'skystack-context-retries';
  let contextLost = false;
  let waitingGame = null;  // the running game while the context is lost
  let lostTimer = 0;
  function retriesSoFar() {
    try { return Number(sessionStorage.getItem(retriesKey) || 0); } catch (e) { return 0; }
  }
  function startAgain() {
    try { sessionStorage.setItem(retriesKey, String(retriesSoFar() + 1)); } catch (e) { /* none kept */ }
    location.reload();
  }
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    if (contextLost) return;
    contextLost = true;
    if (frameRequest) cancelAnimationFrame(frameRequest);
    frameRequest = 0;
    if (game) {
      waitingGame = game;
      waitingGame._skystack_graphics_lost();
    }
    game = null;
    document.getElementById('message').classList.remove('shown');
    loading.querySelector('p').textContent = 'One moment\u2026';
    loading.classList.remove('gone');
    lostTimer = setTimeout(() => {
      if (retriesSoFar() < 3) startAgain();
      else showMessage('The graphics were reset by the browser. Reload to go on: your progress is kept.');
    }, 4000);
  });
  canvas.addEventListener('webglcontextrestored', () => {
    clearTimeout(lostTimer);
    const resumed = waitingGame;
    waitingGame = null;
    if (!resumed || resumed._skystack_graphics_restored() !== 1) {
      startAgain();
      return;
    }
    contextLost = false;
    game = resumed;
    loading.classList.add('gone');
    lastMeasure = '';  // the drawing buffer is set again as it stands now
    resize();
    schedule();
  });

  // ---- The canvas: CSS size, drawing buffer size and the safe area.
  function measure() {
    const cssWidth = Math.max(1, Math.round(canvas.clientWidth));
    const cssHeight = Math.max(1, Math.round(canvas.clientHeight));
    const ratio = Math.min(window.devicePixelRatio || 1, pixelRatioCap);
    const style = getComputedStyle(safeAreaProbe);
    const inset = (side) => parseFloat(style.getPropertyValue('padding-' + side)) || 0;
    return [cssWidth, cssHeight, Math.round(cssWidth * ratio), Math.round(cssHeight * ratio),
            inset('left'), inset('right'), inset('top'), inset('bottom')];
  }
  function applySize(m) {
    if (canvas.width !== m[2]) canvas.width = m[2];
    if (canvas.height !== m[3]) canvas.height = m[3];
  }
  let lastMeasure = '';
  let fingersDown = 0, resizeAfterFingers = false;  // see resizeWhenNoFingerIsDown()
  let fingersUnread = false;  // fingers given to the game since its last frame
  function resize() {
    if (!game) return;
    // Asked for before a finger went down, it still waits for the stroke to end (see below),
    // and for the frame that reads it.
    if (fingersDown > 0 || fingersUnread) {
      resizeAfterFingers = true;
      if (fingersUnread) schedule();
      return;
    }
    const m = measure();
    const key = m.join(',');
    if (key === lastMeasure) return;
    lastMeasure = key;
    applySize(m);
    game._skystack_resize(...m);
    schedule();
  }
  let resizePending = false;
  function resizeSoon() {
    if (resizePending) return;
    resizePending = true;
    requestAnimationFrame(() => { resizePending = false; resize(); });
  }
  window.addEventListener('resize', resizeSoon);
  window.addEventListener('orientationchange', resizeSoon);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', resizeSoon);

  // ---- The loop: a frame only while the game needs one.
  function schedule() {
    if (frameRequest || !game || document.hidden) return;
    frameRequest = requestAnimationFrame(tick);
  }
  // When frames were drawn, for the benchmarks.
  let lastDrawnCount = 0;
  function noteDrawn(now) {
    const drawn = game._skystack_frames_drawn();
    if (drawn === lastDrawnCount) return;
    lastDrawnCount = drawn;
    stats.drawnTimes.push(now);
    if (stats.drawnTimes.length > 2000) stats.drawnTimes.splice(0, 1000);
  }
  // The game measures a swipe between a finger's down and up in drawing-buffer pixels, so a
  // change of the pixel ratio in between would bend the stroke (a swipe right read as down):
  // a change of size waits until no finger is on the screen.
  function resizeWhenNoFingerIsDown() {
    if (fingersDown > 0) resizeAfterFingers = true;
    else resizeSoon();
  }
  function fingersChanged(delta) {
    fingersDown = Math.max(0, fingersDown + delta);
    fingersUnread = true;
    if (fingersDown === 0 && resizeAfterFingers) {
      resizeAfterFingers = false;
      resizeSoon();
    }
  }

  // ---- What a screen reader hears: the shown view, the level, a win with its swipes and
  // stars, a dead end; said once each time it changes (the live region #announce).
  const announcer = document.getElementById('announce');
  let announced = '', lastLook = 0;
  function describe(s) {
    if (!s || !s.view) return '';
    const named = s.levelName ? ', ' + s.levelName : '';
    const level = s.board === 'daily' ? `Daily board${named}`
      : s.board === 'link' ? `Shared board${named}`
      : s.level ? `Level ${s.level}${named}` : 'Skystack';
    const plural = (n, word) => `${n} ${word}${n === 1 ? '' : 's'}`;
    switch (s.view) {
      case 'TapToStartView': return `${level}. Tap to start. The daily board's button is below.`;
      case 'InGameView': return `${level}${s.par ? ', par ' + s.par : ''}. Swipe to stack.`;
      case 'WinView':
        return `${s.board === 'list' ? 'Level' : 'Board'} complete in ${plural(s.swipes, 'swipe')}${s.par ? ', par ' + s.par : ''}` +
               `${s.stars ? ': ' + plural(s.stars, 'star') : ''}.${s.newBest ? ' New best!' : ''}`;
      case 'LoseView': return 'Dead end: no way to finish from here. Undo the last swipe, or try again.';
      default: return '';
    }
  }
  function announce(now, force) {
    if (!force && now - lastLook < 250) return;
    lastLook = now;
    const text = describe(JSON.parse(game.UTF8ToString(game._skystack_state())));
    if (text && text !== announced) {
      announced = text;
      announcer.textContent = text;
    }
  }

  let frameFailures = 0;
  function tick(now) {
    frameRequest = 0;
    const start = performance.now();
    let more = true;
    try {
      more = game._skystack_frame(now);
    } catch (error) {
      // A frame that throws (a fault of the page's own calls) must not stop the loop: the
      // game would stand still with nothing said. It is reported, and the next frame runs.
      if (frameFailures++ < 3) console.error('a frame failed:', error);
      schedule();
      return;
    }
    // The game reads the fingers in its frame, where they are mapped onto the screen as it was
    // laid out when they came: a change of size waits until then, or a tap would miss its button.
    fingersUnread = false;
    if (resizeAfterFingers && fingersDown === 0) {
      resizeAfterFingers = false;
      resizeSoon();
    }
    announce(now, !more);
    noteDrawn(now);
    stats.animationFrames++;
    stats.frameTimes.push(now);
    if (stats.frameTimes.length > 2000) stats.frameTimes.splice(0, 1000);
    if (!firstFrameMarked && readyResolved && game._skystack_frames_drawn() > 0) {
      firstFrameMarked = true;  // the start view's first picture: the benchmarks time it
      performance.mark('skystack-start-view-drawn');
    }
    stats.frameMilliseconds.push(performance.now() - start);
    if (stats.frameMilliseconds.length > 2000) stats.frameMilliseconds.splice(0, 1000);
    if (more) schedule();
  }
  document.addEventListener('visibilitychange', () => {
    if (!game) return;
    if (document.hidden) {
      if (frameRequest) cancelAnimationFrame(frameRequest);
      frameRequest = 0;
      game._skystack_pause();
      if (audio) audio.suspend();
    } else {
      if (audio) audio.resume().catch(() => {});
      schedule();
    }
  });

  // ---- Sound: Web Audio, unlocked by the first tap or key (browsers start it suspended).
  // The effects are synthesised then, an effect a task while the page is idle, so that the
  // tap itself does little; one that is wanted before its turn is made right after the frame
  // that wants it.
  let audio = null;
  const buffers = [];
  const whenIdle = (call) => (window.requestIdleCallback ? requestIdleCallback(call, { timeout: 1000 }) : setTimeout(call, 50));
  // Makes the buffer of one effect; false past the last effect or when there is no sound.
  function loadSound(effect) {
    return !!audio && game._skystack_load_sound(audio.sampleRate, effect) === 1;
  }
  function unlockAudio() {
    if (audio || !(window.AudioContext || window.webkitAudioContext) || !game) {
      if (audio && audio.state === 'suspended') audio.resume().catch(() => {});
      return;
    }
    try {
      audio = new (window.AudioContext || window.webkitAudioContext)();
      audio.resume().catch(() => {});
    } catch (e) {
      console.warn('playing without sound:', e);
      audio = null;
      return;
    }
    let effect = 0;
    const next = () => {
      while (buffers[effect]) effect++;
      if (loadSound(effect++)) whenIdle(next);
    };
    whenIdle(next);
  }
  function playSound(effect) {
    if (effect === EFFECT_LANDING && navigator.vibrate) navigator.vibrate(VIBRATION_MS);
    if (!audio || audio.state !== 'running') return;
    if (buffers[effect]) {
      startSound(effect);
      return;
    }
    // Wanted before its turn: made once the game's frame has returned (the module is not
    // called again from inside its own call), and played then, a moment late.
    setTimeout(() => { if (buffers[effect] || loadSound(effect)) startSound(effect); }, 0);
  }
  function startSound(effect) {
    const source = audio.createBufferSource();
    source.buffer = buffers[effect];
    source.connect(audio.destination);
    source.start();
  }
  function soundSamples(effect, samples) {
    const buffer = audio.createBuffer(1, samples.length, audio.sampleRate);
    buffer.getChannelData(0).set(samples);
    buffers[effect] = buffer;
  }

  function showMuted(muted) {
    muteButton.setAttribute('aria-pressed', muted ? 'true' : 'false');
    muteButton.setAttribute('aria-label', muted ? 'Sound off' : 'Sound on');
  }
  function toggleMute() {
    if (!game) return;
    showMuted(game._skystack_toggle_mute() === 1);
  }
  muteButton.addEventListener('click', (event) => {
    event.stopPropagation();
    unlockAudio();
    toggleMute();
  });

  // ---- Input: touches and the mouse become fingers in CSS pixels from the canvas corner.
  function at(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [clientX - r.left, clientY - r.top];
  }
  function touches(event, down) {
    event.preventDefault();  // no scrolling, zooming, selection, pull-to-refresh or mouse copies
    if (!game) return;
    for (const t of event.changedTouches) game._skystack_finger(down ? 1 : 0, t.identifier, ...at(t.clientX, t.clientY));
    if (!down) { unlockAudio(); levelTouched = true; }
    fingersChanged((down ? 1 : -1) * event.changedTouches.length);
    schedule();
  }
  const active = { passive: false };
  canvas.addEventListener('touchstart', (e) => touches(e, true), active);
  canvas.addEventListener('touchend', (e) => touches(e, false), active);
  canvas.addEventListener('touchmove', (e) => e.preventDefault(), active);
  canvas.addEventListener('touchcancel', (e) => {
    e.preventDefault();
    if (game) for (const t of e.changedTouches) game._skystack_cancel_finger(t.identifier);
    fingersChanged(-e.changedTouches.length);
  }, active);
  canvas.addEventListener('gesturestart', (e) => e.preventDefault());  // Safari's pinch, on the game only
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  let mouseDown = false;
  canvas.addEventListener('mousedown', (e) => {
    if (e.button !== 0 || !game) return;
    mouseDown = true;
    canvas.focus();
    game._skystack_finger(1, -1, ...at(e.clientX, e.clientY));
    fingersChanged(1);
    schedule();
  });
  window.addEventListener('mouseup', (e) => {
    if (e.button !== 0 || !mouseDown || !game) return;
    mouseDown = false;
    game._skystack_finger(0, -1, ...at(e.clientX, e.clientY));
    fingersChanged(-1);
    unlockAudio();
    levelTouched = true;
    schedule();
  });

  // Keys go to the game by their names; its one key map (shared with the window and the
  // terminal) says what each does, and a key it does not take is left to the browser.
  function sendKey(name, control, alt) {
    const bytes = game.lengthBytesUTF8(name) + 1;
    const text = game._malloc(bytes);
    try {
      game.stringToUTF8(name, text, bytes);
      return game._skystack_key(text, control ? 1 : 0, alt ? 1 : 0) === 1;
    } finally {
      game._free(text);
    }
  }
  window.addEventListener('keydown', (e) => {
    if (!game || e.repeat) return;
    // A focused button of the page (the sound switch) takes its own Enter and space.
    if (e.target instanceof Element && e.target.closest('button')) return;
    if (!sendKey(e.key, e.ctrlKey, e.altKey || e.metaKey)) return;
    e.preventDefault();
    unlockAudio();
    levelTouched = true;
    showMuted(game._skystack_muted() === 1);
    schedule();
  });

  // ---- Links: a board travels in the fragment ("#b=1.xxxx", docs/board-links.md). The
  // module reads it; once read it leaves the address, so that a reload goes on with the
  // player's own levels. Share hands a board's link to the system's share sheet where the
  // browser has one, and otherwise copies it, with a moment's "Link copied" on the button.
  function pageAddress() { return location.href.split('#')[0]; }
  function boardFragment() { return /(^|&)b=/.test(location.hash.slice(1)) ? location.hash.slice(1) : ''; }
  function forgetFragment() {
    if (boardFragment()) history.replaceState(history.state, '', pageAddress());
  }
  function withText(module, text, call) {
    const bytes = module.lengthBytesUTF8(text) + 1;
    const pointer = module._malloc(bytes);
    try {
      module.stringToUTF8(text, pointer, bytes);
      return call(pointer);
    } finally {
      module._free(pointer);
    }
  }
  window.addEventListener('hashchange', () => {
    const fragment = boardFragment();
    if (!game || !fragment) return;
    withText(game, fragment, (p) => game._skystack_open_board(p));
    forgetFragment();
    schedule();
  });
  function noteShared(note) {
    if (!game) return;
    withText(game, note, (p) => game._skystack_shared(p));
    schedule();
  }
  async function shareLink(link) {
    if (navigator.share) {
      try {
        await navigator.share({ title: 'Skystack', text: 'Can you stack this board?', url: link });
        return;
      } catch (e) {
        if (e && e.name === 'AbortError') return;  // the player closed the sheet
      }
    }
    try {
      await navigator.clipboard.writeText(link);
      noteShared('Link copied');
      return;
    } catch (e) { /* no clipboard for this page: the older way below */ }
    const area = document.createElement('textarea');
    area.value = link;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.appendChild(area);
    area.select();
    let copied = false;
    try { copied = document.execCommand('copy'); } catch (e) { copied = false; }
    area.remove();
    if (copied) noteShared('Link copied');
    else window.prompt('Copy this link to share the board:', link);
  }

  // ---- The daily board: the editor's module makes it in a worker (editor-module.js), loaded
  // the first time a daily board is asked for, so that the game's own module carries no
  // generator and a visit that never taps Daily never downloads one.
  let dailyWorker = null, dailyTools = null, dailyId = 0;
  const dailyWaiting = new Map();  // id -> resolve, for the answers on their way
  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(src + ' did not load'));
      document.head.appendChild(script);
    });
  }
  async function startDailyWorker() {
    dailyTools ??= loadScript('editor-module.js').then(() => {
      const tools = window.skystackEditorModule;
      return Promise.all([tools.compiled(), tools.workerScript()]);
    });
    const [module, script] = await dailyTools.catch((error) => { dailyTools = null; throw error; });
    if (dailyWorker) return dailyWorker;
    const worker = new Worker(script);
    worker.postMessage({ module });
    worker.onmessage = (event) => {
      const { id, result } = event.data;
      if (result === undefined) return;
      dailyWaiting.get(id)?.(result);
      dailyWaiting.delete(id);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      for (const resolve of dailyWaiting.values()) resolve({ error: 'its maker stopped (' + (event.message || 'the worker failed') + ')' });
      dailyWaiting.clear();
      worker.terminate();
      dailyWorker = null;
    };
    return (dailyWorker = worker);
  }
  // {text, tries, positions}, or {error} in words the notice can show.
  async function makeDaily(date) {
    let worker;
    try {
      worker = await startDailyWorker();
    } catch (error) {
      console.warn('the daily board\'s maker did not load:', error);
      return { error: 'its maker could not be downloaded (are you offline?)' };
    }
    return new Promise((resolve) => {
      const id = ++dailyId;
      dailyWaiting.set(id, resolve);
      worker.postMessage({ id, daily: date });
    });
  }
  async function answerDaily(date) {
    const result = await makeDaily(date);
    if (!game) return;
    withText(game, date, (d) => (result.text !== undefined
      ? withText(game, result.text, (text) => game._skystack_daily_made(d, text))
      : withText(game, result.error, (error) => game._skystack_daily_failed(d, error))));
    schedule();
  }

  // ---- Loading: the module is made at once (its code and content download beside the page,
  // see the preload links); the game starts on it once the canvas has its WebGL2 context.
  function loadModule() {
    if (typeof createSkystack !== 'function') return Promise.reject(new Error('skystack.js did not load'));
    const wasmResponse = fetch('skystack.wasm', { credentials: 'same-origin' });
    async function instantiate(imports) {
      const response = await wasmResponse;
      if (!response.ok) throw new Error('skystack.wasm: HTTP ' + response.status);
      if (WebAssembly.instantiateStreaming && response.headers.get('Content-Type') === 'application/wasm') {
        return WebAssembly.instantiateStreaming(response, imports);
      }
      return WebAssembly.instantiate(await response.arrayBuffer(), imports);
    }
    return createSkystack({
      host: pageHost(),
      canvas,
      instantiateWasm(imports, receive) {
        instantiate(imports).then((result) => receive(result.instance, result.module),
                                  (error) => showMessage(loadFailure(error)));
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    });
  }

  // The module's calls out to the page.
  function pageHost() {
    return {
      ready() {
        readyResolved = true;
        performance.mark('skystack-ready');
        loading.classList.add('gone');
        muteButton.classList.add('shown');
        resolveReady();
      },
      // A start that failed because the context went is not a failure: it is waited out.
      failed(message) {
        if (contextLost || gl.isContextLost()) return;
        showMessage('Skystack could not start: ' + message);
      },
      sound: playSound,
      soundSamples,
      share: shareLink,
      makeDaily: answerDaily,
      analytics(json) {
        window.dispatchEvent(new CustomEvent('quillmark', { detail: JSON.parse(json) }));
      },
      log(level, message) {
        if (level === 0) console.debug(message);
        else if (level === 1) console.warn(message);
        else console.error(message);
      },
    };
  }

  async function start(modulePromise) {
    const module = await modulePromise;
    performance.mark('skystack-module');
    const m = measure();
    lastMeasure = m.join(',');
    applySize(m);
    withText(module, pageAddress(), (address) =>
      withText(module, boardFragment(), (fragment) => module._skystack_set_page(address, fragment)));
    forgetFragment();
    if (module._skystack_start(...m) !== 0) return;  // host.failed() has said why
    // The game is made in steps, each a task of its own, so that the browser paints, takes
    // input and runs its timers in between.
    // A step that waits for the GPU process (its shaders compile) gives it a few
    // milliseconds first: asking it at once would only make the main thread wait on it.
    for (let more = 1; more > 0;) {
      if (more === 2) await new Promise((resolve) => setTimeout(resolve, GPU_WAIT_MS));
      else await yieldToBrowser();
      more = module._skystack_boot_step();
      if (more < 0) return;  // host.failed() has said why
    }
    performance.mark('skystack-started');
    try { sessionStorage.removeItem(retriesKey); } catch (e) { /* none kept */ }
    game = module;
    resize();  // the canvas may have changed while the game was made
    showMuted(game._skystack_muted() === 1);
    // Less motion where the player asks for it: no camera shake, a short confetti.
    const lessMotion = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)');
    if (lessMotion) {
      game._skystack_set_reduced_motion(lessMotion.matches ? 1 : 0);
      lessMotion.addEventListener?.('change', (e) => { game._skystack_set_reduced_motion(e.matches ? 1 : 0); });
    }
    schedule();
  }
  // Ends the task: resolves in a new one once the browser has had its turn.
  function yieldToBrowser() {
    if (window.scheduler?.yield) return window.scheduler.yield();
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(null);
    });
  }
  function loadFailure(error) {
    return (navigator.onLine === false ? 'You are offline, and the game is not stored on this device yet. '
                                       : 'The game could not be loaded (' + error.message + '). ') +
           'Check the connection and try again.';
  }
  start(modulePromise).catch((error) => showMessage(loadFailure(error)));

  // ---- Automation: the same state as the desktop's --automation lines.
  window.skystack = {
    ready,
    state() { return game ? JSON.parse(game.UTF8ToString(game._skystack_state())) : null; },
    stats() {
      return {
        framesRun: game ? game._skystack_frames_run() : 0,
        framesDrawn: game ? game._skystack_frames_drawn() : 0,
        animationFrames: stats.animationFrames,
        frameMilliseconds: stats.frameMilliseconds.slice(),
        frameTimes: stats.frameTimes.slice(),
        drawnTimes: stats.drawnTimes.slice(),
        startup: game ? Object.fromEntries(['fontOpen', 'gpuSetup', 'session', 'renderer', 'bootScene',
                                            'bootAssets', 'longestAssetStep']
          .map((name, i) => [name, game._skystack_startup_step(i)])) : null,
        pixelRatioCap,
        // The share of the buffer's pixels in each axis a move's scene is drawn at, and the
        // last frame's was.
        sceneScale: game ? game._skystack_scene_scale(0) : 1,
        lastSceneScale: game ? game._skystack_scene_scale(1) : 1,
      };
    },
    // Hold the drawing buffer's pixel ratio (at most the device's; null: MAX_PIXEL_RATIO) and
    // the share of its pixels a move's scene is drawn at (null: as frames take), so that a
    // benchmark measures what it names.
    fixPixelRatio(ratio) {
      pixelRatioCap = ratio === null ? MAX_PIXEL_RATIO : Math.max(1, Math.min(MAX_PIXEL_RATIO, Number(ratio)));
      resizeWhenNoFingerIsDown();
      return pixelRatioCap;
    },
    fixSceneScale(scale) {
      if (game) game._skystack_fix_scene_scale(scale === null ? 0 : Number(scale));
    },
    // The daily board of a UTC date ("2026-12-25") as the page makes it, and how long that
    // took, its maker's download included the first time: a promise of {level, tries,
    // positions, milliseconds}, level null for a date that has none.
    async dailyLevel(date) {
      const start = performance.now();
      const result = await makeDaily(date);
      return {
        level: result.text !== undefined ? JSON.parse(result.text) : null,
        tries: result.tries ?? 0,
        positions: result.positions ?? 0,
        milliseconds: performance.now() - start,
      };
    },
  };

  // ---- Offline: a service worker keeps the game (sw.js), registered once the first level
  // is ready so that its downloads never compete with the game's. An update that arrives
  // before the player has touched the game takes over at once; otherwise the next visit
  // gets it. From the second visit on (the worker serves the page), it is asked, once the
  // page is idle, to keep the rest too (the icons, and the daily board's maker, so that Daily
  // works offline); the first visit downloads only what the game needs.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    const hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadController && !levelTouched) location.reload();
    });
    ready.then(() => navigator.serviceWorker.register('sw.js'))
      .catch((e) => console.warn('no offline play:', e));
    if (hadController) {
      const idle = window.requestIdleCallback || ((call) => setTimeout(call, 2000));
      ready.then(() => idle(() => navigator.serviceWorker.controller?.postMessage('keep-later'), { timeout: 10000 }));
    }
  }
})();
