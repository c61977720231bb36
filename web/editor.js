// The level editor (editor.html): a board drawn by touch, the mouse or the keys, checked
// after every change as `skystack check` checks a level file, played back swipe by swipe,
// played in the game, shared as a link, and read from and written to a level file.
//
// The game's own code does the level's work (the editor's module, src/editor/): on the page
// it reads and writes level files and makes the board's code; in a worker
// (editor-worker.js) it checks, so that a long search never holds up the page. A change
// while a check runs ends that worker and starts another.
//
//   await window.skystack.editor.ready;
//   window.skystack.editor.load(levelJson);   // an object or a level file's text; throws
//   window.skystack.editor.level();           // the level as its file has it
//   await window.skystack.editor.check();     // {canEnd, par, solution, deadEnds, positions, ...}
//   window.skystack.editor.link();            // ".../index.html#b=<code>", or null
'use strict';

(() => {
  // The level format's limits (docs/level-format.md).
  const MAX_SIDE = 16, MAX_FLOORS = 8, MAX_LEVEL = 999, MAX_COLOURS = 8;
  const MAX_POSITIONS = 2000000;  // as `skystack check` searches by default
  const DRAFT_KEY = 'Skystack_EditorDraft';
  const HERE = 'this level';
  const MARKS = ['', '\u25CF', '\u25B2', '\u25A0', '\u25C6', '\u271A', '\u2261', '\u25CB'];  // as the game draws them
  const SWIPE_NAMES = { R: '\u2192 right', L: '\u2190 left', U: '\u2191 up', D: '\u2193 down' };
  const LETTERS = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ';

  const $ = (id) => document.getElementById(id);
  const board = $('board');

  let resolveReady, rejectReady;
  const ready = new Promise((resolve, reject) => { resolveReady = resolve; rejectReady = reject; });
  ready.catch(() => {});

  // ---- The module (editor-module.js): compiled once, instantiated on the page and in each
  // worker.
  const { callModule } = window.skystackEditorModule;
  const compiled = window.skystackEditorModule.compiled();
  const workerScript = window.skystackEditorModule.workerScript();
  workerScript.catch(() => {});  // reported by the check that needs it
  let editorModule = null;
  const call = (name, ...texts) => callModule(editorModule, name, texts);

  // ---- The level: the file's keys, its grid as rows of cell tokens (".", "#", "r1", "r4+r1").
  let level = null;
  let colours = {};      // letter -> {css, mark, name}, from the game's reader
  let shipped = [];      // the game's own colours
  const undoStack = [];  // the level's text before each change
  let tool = 'building', colour = 'r', floorLevel = 1;
  let focusCell = [0, 0];
  let playback = null;   // {title, boards, swipes, step} while a way is stepped through

  const fileText = (l = level) => JSON.stringify({ ...l, grid: l.grid.map((row) => row.join(' ')) });
  const floorsOf = (token) => token.split('+').map((floor) => ({ letter: floor[0], level: Number(floor.slice(1)) }));
  const isBuilding = (token) => token !== '.' && token !== '#';

  function colourName(letter) {
    return colours[letter]?.name || `colour ${letter}`;
  }
  // Dark text on light colours, light on dark: the letter must read on every floor.
  function inkOn(css) {
    const m = /^#(..)(..)(..)/.exec(css) || /(\d+), (\d+), (\d+)/.exec(css);
    if (!m) return '#000';
    const [r, g, b] = m.slice(1, 4).map((v) => (css.startsWith('#') ? parseInt(v, 16) : Number(v)) / 255);
    const lin = (c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
    const luminance = 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    return luminance > 0.22 ? '#111' : '#fff';
  }

  // The colours of a palette as the game reads them, or the reader's message.
  function readPalette(palette) {
    const answer = call('read', JSON.stringify({ palette, grid: ['.'] }), 'the palette');
    if (answer.error) return answer;
    return { colours: answer.colours };
  }

  // Takes a level the reader has accepted; `record` keeps the one before for undo.
  function setLevel(next, nextColours, record = true) {
    if (record && level) {
      undoStack.push(fileText());
      if (undoStack.length > 500) undoStack.shift();
    }
    level = next;
    colours = nextColours;
    if (!colours[colour]) colour = Object.keys(level.palette)[0];
    playback = null;
    changed();
  }

  // Reads a level file's text with the game's reader: the level, or an Error with its message.
  function readText(text, source) {
    const answer = call('read', text, source);
    if (answer.error) throw new Error(answer.error);
    return answer;
  }

  function changed() {
    try { localStorage.setItem(DRAFT_KEY, fileText()); } catch (e) { /* storage refused: no draft kept */ }
    render();
    requestCheck();
  }

  function undo() {
    if (!undoStack.length) return;
    const answer = readText(undoStack.pop(), HERE);
    setLevel(answer.level, answer.colours, false);
    $('paint-message').textContent = '';
  }

  // ---- Painting: one stroke (a tap, or a drag over many cells) is one change.
  function paintedToken(token) {
    switch (tool) {
      case 'rock': return '#';
      case 'empty': return '.';
      case 'building': return `${colour}${floorLevel}`;
      case 'floor':
        if (!isBuilding(token)) return `${colour}${floorLevel}`;
        if (floorsOf(token).length >= MAX_FLOORS) {
          $('paint-message').textContent = `A tower has at most ${MAX_FLOORS} floors.`;
          return token;
        }
        return `${token}+${colour}${floorLevel}`;
      default: return token;
    }
  }
  let stroke = null;  // {before, painted: Set of "row,column"}
  function beginStroke() {
    stroke = { before: fileText(), painted: new Set() };
    $('paint-message').textContent = '';
  }
  function paint(row, column) {
    const key = row + ',' + column;
    if (stroke.painted.has(key)) return;
    stroke.painted.add(key);
    const token = level.grid[row][column];
    const next = paintedToken(token);
    if (next === token) return;
    level.grid[row][column] = next;
    renderCell(row, column);
  }
  function endStroke() {
    if (!stroke) return;
    const before = stroke.before;
    stroke = null;
    if (before === fileText()) return;
    undoStack.push(before);
    changed();
  }

  function cellAt(x, y) {
    const element = document.elementFromPoint(x, y)?.closest('.cell');
    return element && board.contains(element) ? [Number(element.dataset.row), Number(element.dataset.column)] : null;
  }
  board.addEventListener('pointerdown', (event) => {
    // A second finger while one paints paints nothing: the stroke stays one change.
    if (stroke || playback || (event.pointerType === 'mouse' && event.button !== 0)) return;
    const at = cellAt(event.clientX, event.clientY);
    if (!at) return;
    event.preventDefault();
    board.setPointerCapture?.(event.pointerId);
    beginStroke();
    stroke.pointer = event.pointerId;
    paint(...at);
    focusOn(...at, false);
  });
  board.addEventListener('pointermove', (event) => {
    if (!stroke || event.pointerId !== stroke.pointer) return;
    const at = cellAt(event.clientX, event.clientY);
    if (at) paint(...at);
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    board.addEventListener(type, (event) => { if (stroke && event.pointerId === stroke.pointer) endStroke(); });
  }
  board.addEventListener('contextmenu', (event) => event.preventDefault());
  // A drag paints: the page neither scrolls nor goes back under it.
  board.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });

  // The keys on the board: arrows move, Enter or space paints the cell in focus.
  function focusOn(row, column, move = true) {
    focusCell = [row, column];
    for (const cell of board.children) cell.tabIndex = -1;
    const cell = board.children[row * level.grid[0].length + column];
    if (!cell) return;
    cell.tabIndex = 0;
    if (move) cell.focus();
  }
  board.addEventListener('keydown', (event) => {
    const [row, column] = focusCell;
    const steps = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] }[event.key];
    if (steps) {
      event.preventDefault();
      const r = Math.min(level.grid.length - 1, Math.max(0, row + steps[0]));
      const c = Math.min(level.grid[0].length - 1, Math.max(0, column + steps[1]));
      focusOn(r, c);
    } else if ((event.key === 'Enter' || event.key === ' ') && !playback) {
      event.preventDefault();
      beginStroke();
      paint(row, column);
      endStroke();
      focusOn(row, column);
    }
  });

  // Ctrl+Z undoes anywhere but in a text field or a list, which keep their own keys; B, F, O
  // and E pick a tool.
  const typing = (target) => target instanceof HTMLElement &&
    (target.isContentEditable || target.tagName === 'TEXTAREA' || target.tagName === 'SELECT' ||
     (target.tagName === 'INPUT' && !['radio', 'checkbox', 'button'].includes(target.type)));
  window.addEventListener('keydown', (event) => {
    if (typing(event.target) || event.altKey || event.metaKey) return;
    if (event.ctrlKey && !event.shiftKey && event.key.toLowerCase() === 'z') {
      event.preventDefault();
      undo();
      return;
    }
    const picked = !event.ctrlKey && { b: 'building', f: 'floor', o: 'rock', e: 'empty' }[event.key.toLowerCase()];
    if (picked) {
      $('tool-' + picked).checked = true;
      tool = picked;
    }
  });
  $('undo').addEventListener('click', undo);

  // ---- The tools.
  $('tools').addEventListener('change', (event) => { tool = event.target.value; });
  $('colours').addEventListener('change', (event) => {
    colour = event.target.value;
    renderColours();
    $('colour-' + colour).focus();
  });
  function setFloorLevel(value) {
    floorLevel = Math.min(MAX_LEVEL, Math.max(1, Math.round(Number(value)) || 1));
    $('floor-level').value = floorLevel;
  }
  $('floor-level').addEventListener('change', (event) => setFloorLevel(event.target.value));
  $('level-down').addEventListener('click', () => setFloorLevel(floorLevel - 1));
  $('level-up').addEventListener('click', () => setFloorLevel(floorLevel + 1));

  function freeLetter(preferred) {
    if (preferred && !(preferred in level.palette)) return preferred;
    return [...LETTERS].find((letter) => !(letter in level.palette) && !shipped.some((c) => c.letter === letter));
  }
  $('add-colour').addEventListener('change', (event) => {
    const choice = shipped.find((c) => c.letter === event.target.value);
    event.target.value = '';
    if (!choice) return;
    const letter = freeLetter(choice.letter);
    const palette = { ...level.palette, [letter]: choice.css };
    const read = readPalette(palette);
    if (read.error) {
      $('paint-message').textContent = read.error;
      return;
    }
    colour = letter;
    setLevel({ ...level, palette }, read.colours);
  });
  $('remove-colour').addEventListener('click', () => {
    const palette = { ...level.palette };
    delete palette[colour];
    const read = readPalette(palette);
    if (read.error) return;
    setLevel({ ...level, palette }, read.colours);
  });

  // ---- The level's own keys.
  function resize() {
    const columns = Math.min(MAX_SIDE, Math.max(1, Math.round(Number($('columns').value)) || 1));
    const rows = Math.min(MAX_SIDE, Math.max(1, Math.round(Number($('rows').value)) || 1));
    if (rows === level.grid.length && columns === level.grid[0].length) return render();
    const grid = Array.from({ length: rows }, (_, r) =>
      Array.from({ length: columns }, (_, c) => level.grid[r]?.[c] ?? '.'));
    focusCell = [Math.min(focusCell[0], rows - 1), Math.min(focusCell[1], columns - 1)];
    setLevel({ ...level, grid }, colours);
  }
  $('columns').addEventListener('change', resize);
  $('rows').addEventListener('change', resize);
  function setKey(key, value) {
    const next = { ...level };
    if (value === undefined || value === '') delete next[key];
    else next[key] = value;
    if (fileText(next) !== fileText()) setLevel(next, colours);
  }
  // Control characters never reach the file (the reader refuses them in a name).
  $('name').addEventListener('change', (event) => setKey('name', event.target.value.replace(/[\u0000-\u001f\u007f]/g, '').trim()));
  $('tip').addEventListener('change', (event) => setKey('tip', event.target.value.trim()));
  $('dead-ends-intended').addEventListener('change', (event) => setKey('deadEnds', event.target.checked ? 'intended' : undefined));
  $('record').addEventListener('click', () => {
    const result = checked?.result;
    if (!result?.canEnd) return;
    setLevel({ ...level, par: result.par, solution: [...result.shortestEnding].join(' ') }, colours);
  });

  // ---- Drawing the page.
  function floorElement(floor, carried) {
    const span = document.createElement('span');
    const css = colours[floor.letter]?.css || '#888';
    span.className = 'floor' + (carried ? ' carried' : '');
    span.style.background = css;
    span.style.color = inkOn(css);
    span.textContent = `${floor.letter}${floor.level}`;
    return span;
  }
  function describeToken(token) {
    if (token === '.') return 'empty';
    if (token === '#') return 'rock';
    const floors = floorsOf(token).map((f) => `${colourName(f.letter)} ${f.letter}${f.level}`);
    return floors.length === 1 ? `building, ${floors[0]}` : `tower of ${floors.length} floors, from the bottom: ${floors.join(', ')}`;
  }
  function fillCell(cell, token, row, column) {
    cell.replaceChildren();
    cell.className = 'cell' + (token === '#' ? ' rock' : '');
    if (isBuilding(token)) {
      const floors = floorsOf(token);
      if (floors.length > 3) cell.classList.add('tall');
      floors.forEach((floor, i) => cell.append(floorElement(floor, i > 0)));
    }
    cell.setAttribute('aria-label', `Row ${row + 1}, column ${column + 1}: ${describeToken(token)}`);
  }
  function shownGrid() {
    return playback ? playback.boards[playback.step] : level.grid;
  }
  function renderCell(row, column) {
    const columns = level.grid[0].length;
    fillCell(board.children[row * columns + column], shownGrid()[row][column], row, column);
  }
  function layoutBoard() {
    const columns = level.grid[0].length, rows = level.grid.length;
    const wide = window.innerWidth >= 900;
    const gap = columns > 10 ? 2 : 3;  // a phone fits 16 cells of 18 px
    const width = board.parentElement.clientWidth - 16 - gap * (columns - 1);
    const height = wide ? window.innerHeight - board.getBoundingClientRect().top - 40 - gap * (rows - 1) : Infinity;
    const cell = Math.floor(Math.max(14, Math.min(wide ? 80 : 64, width / columns, height / rows)));
    board.style.setProperty('--cell', cell + 'px');
    board.style.setProperty('--gap', gap + 'px');
    board.style.setProperty('--columns', columns);
  }
  function renderBoard() {
    const grid = shownGrid();
    const columns = level.grid[0].length;
    const count = grid.length * columns;
    while (board.children.length > count) board.lastChild.remove();
    while (board.children.length < count) {
      const cell = document.createElement('button');
      cell.type = 'button';
      cell.tabIndex = -1;
      board.append(cell);
    }
    [...board.children].forEach((cell, i) => {
      const row = Math.floor(i / columns), column = i % columns;
      cell.dataset.row = row;
      cell.dataset.column = column;
      fillCell(cell, grid[row][column], row, column);
    });
    focusOn(...focusCell, false);
    board.classList.toggle('playing', !!playback);
    layoutBoard();
  }
  function renderColours() {
    const box = $('colours');
    box.replaceChildren();
    for (const letter of Object.keys(level.palette)) {
      const input = document.createElement('input');
      Object.assign(input, { type: 'radio', name: 'colour', id: 'colour-' + letter, value: letter, checked: letter === colour });
      const label = document.createElement('label');
      label.htmlFor = input.id;
      const c = colours[letter];
      label.title = `${colourName(letter)}: letter ${letter}`;
      const swatch = document.createElement('span');
      swatch.className = 'swatch';
      swatch.style.background = c.css;
      swatch.style.color = inkOn(c.css);
      swatch.textContent = `${MARKS[c.mark] || ''}${letter}`;
      swatch.setAttribute('aria-hidden', 'true');
      const name = document.createElement('span');
      name.className = 'name';
      name.textContent = c.name || `colour ${letter}`;
      label.append(swatch, name);
      box.append(input, label);
    }
    const add = $('add-colour');
    add.replaceChildren(new Option(Object.keys(level.palette).length >= MAX_COLOURS ? 'Eight at most' : '+ Colour', ''));
    for (const c of shipped) {
      if (Object.values(colours).some((known) => known.css === c.css)) continue;
      add.append(new Option(`${MARKS[c.mark]} ${c.name}`, c.letter));
    }
    add.disabled = Object.keys(level.palette).length >= MAX_COLOURS || add.options.length < 2;
    const used = level.grid.some((row) => row.some((token) => isBuilding(token) && floorsOf(token).some((f) => f.letter === colour)));
    const remove = $('remove-colour');
    remove.disabled = used || Object.keys(level.palette).length < 2;
    remove.title = used ? `${colourName(colour)} is on the board: paint those cells first` : `Remove ${colourName(colour)}`;
    remove.setAttribute('aria-label', `Remove the colour ${colourName(colour)}`);
  }
  function render() {
    $('columns').value = level.grid[0].length;
    $('rows').value = level.grid.length;
    if (document.activeElement !== $('name')) $('name').value = level.name || '';
    if (document.activeElement !== $('tip')) $('tip').value = level.tip || '';
    $('dead-ends-intended').checked = level.deadEnds === 'intended';
    $('undo').disabled = undoStack.length === 0;
    renderColours();
    renderBoard();
    renderPlayback();
    renderFile();
    renderCheck();
  }
  window.addEventListener('resize', () => level && layoutBoard());

  // ---- The check, in a worker; a change while one runs ends it and starts another.
  let worker = null, workerBusy = false, nextId = 0;
  let pending = null;   // {id, text} of the check that runs
  let checked = null;   // {text, result} of the last that finished
  let waiting = [];     // check() calls waiting for the level as it stands
  function startWorker(module, script) {
    const w = new Worker(script);
    w.postMessage({ module });
    w.onmessage = (event) => {
      const { id, progress, result } = event.data;
      if (!pending || id !== pending.id) return;
      if (progress !== undefined) {
        // Not in the live status: a screen reader would read it out five times a second.
        $('check-progress').textContent = $('summary').textContent = `${progress.toLocaleString('en')} positions so far\u2026`;
        return;
      }
      workerBusy = false;
      checked = { text: pending.text, result };
      pending = null;
      renderCheck();
      settleWaiting();
    };
    w.onerror = (event) => {
      event.preventDefault();
      if (!pending) return;
      checked = { text: pending.text, result: { error: 'the check failed: ' + (event.message || 'the worker stopped') } };
      pending = null;
      workerBusy = false;
      worker = null;
      w.terminate();
      renderCheck();
      settleWaiting();
    };
    return w;
  }
  async function requestCheck() {
    const text = fileText();
    if (pending?.text === text) return;
    if (workerBusy) {  // its answer is for a board that is gone
      worker?.terminate();
      worker = null;
      workerBusy = false;
      pending = null;
    }
    if (checked?.text === text) {  // back to a board already checked (an undo)
      renderCheck();
      return settleWaiting();
    }
    const id = ++nextId;
    pending = { id, text };
    workerBusy = true;
    renderCheck();
    let module, script;
    try {
      [module, script] = await Promise.all([compiled, workerScript]);
    } catch (error) {
      if (pending?.id !== id) return;
      checked = { text, result: { error: 'the checker did not load: ' + error.message } };
      pending = null;
      workerBusy = false;
      renderCheck();
      return;
    }
    if (!pending || pending.id !== id) return;
    if (!worker) worker = startWorker(module, script);
    worker.postMessage({ id, text, source: HERE, maxPositions: MAX_POSITIONS });
  }
  function settleWaiting() {
    if (pending || checked?.text !== fileText()) return;
    const result = checked.result;
    const answer = { ...result, solution: result.shortestEnding ?? null };
    for (const resolve of waiting.splice(0)) resolve(answer);
  }

  const plural = (n, one, many = one + 's') => `${n.toLocaleString('en')} ${n === 1 ? one : many}`;
  const spaced = (swipes) => [...swipes].join(' ');
  function renderCheck() {
    const status = $('check-status');
    $('check-progress').textContent = '';
    const section = $('check');
    const result = checked?.result;
    const current = checked?.text === fileText();
    section.classList.toggle('stale', !current);
    if (pending) status.textContent = 'Checking\u2026';
    $('summary').textContent = pending ? 'Checking\u2026' : !result ? '' : result.error ? 'Not checked: see below'
      : [result.canEnd ? `Par ${result.par}` : result.complete ? 'It can never end' : 'No ending found yet',
         result.deadEnds === null ? 'dead ends not known' : result.deadEnds === 0 ? 'no dead ends' : plural(result.deadEnds, 'dead end'),
         plural(result.positions, 'position')].join(' \u00B7 ');
    if (!result) return;
    if (!pending) {
      status.textContent = result.error ? `Not checked: ${result.error}`
        : result.complete ? `Checked: ${result.ok ? 'the level passes' : 'the level fails'} skystack check.`
        : `Not proven: the search stopped because ${result.stopped}.`;
    }
    const bad = !!result.error;
    $('can-end').textContent = bad ? '\u2013' : result.canEnd ? 'Yes' : result.complete ? 'No, never' : 'No ending found yet';
    $('par').textContent = bad || !result.canEnd ? '\u2013'
      : `${result.par}, for example ${spaced(result.shortestEnding)}`;
    $('show-solution').disabled = bad || !result.canEnd || !current;
    $('dead-ends').textContent = bad || result.deadEnds === null ? '\u2013'
      : result.deadEnds === 0 ? 'None'
      : `${plural(result.deadEnds, 'position')} from which it can never end; ` +
        (result.wayIntoDeadEnd ? `the shortest way into one is ${spaced(result.wayIntoDeadEnd)} (${plural(result.wayIntoDeadEnd.length, 'swipe')})`
                               : 'the start is one');
    $('show-dead-end').disabled = bad || !result.deadEnds || !current;
    $('positions').textContent = bad ? '\u2013'
      : `${plural(result.positions, 'position')} searched, ${result.endings.toLocaleString('en')} of them end the level`;
    const list = (id, items) => $(id).replaceChildren(...(items || []).map((text) => {
      const li = document.createElement('li');
      li.textContent = text;
      return li;
    }));
    list('problems', bad ? [] : result.problems);
    list('notes', bad ? [] : result.notes);
    const record = $('record');
    const recorded = !bad && result.canEnd && level.par === result.par &&
      !(result.problems || []).some((p) => p.includes('solution'));
    record.disabled = bad || !result.canEnd || !current || recorded;
    record.textContent = !bad && result.canEnd && !recorded
      ? `Record par ${result.par} and the solution ${spaced(result.shortestEnding)}` : 'Par and solution recorded';
  }

  // ---- Stepping through a way of swipes: the board shown after each.
  function showWay(title, boards, swipes) {
    playback = { title, boards, swipes, step: 0 };
    renderBoard();
    renderPlayback();
    $('step-next').focus();
  }
  function renderPlayback() {
    const bar = $('playback');
    bar.hidden = !playback;
    if (!playback) return;
    const { title, boards, swipes, step } = playback;
    const last = boards.length - 1;
    $('playback-label').textContent = step === 0 ? `${title}: the start; ${plural(last, 'swipe')} to go`
      : `${title}: after swipe ${step} of ${last}, ${swipes[step - 1]} ${SWIPE_NAMES[swipes[step - 1]]}`;
    $('step-first').disabled = step === 0;
    $('step-back').disabled = step === 0;
    $('step-next').disabled = step === last;
  }
  function step(to) {
    playback.step = Math.max(0, Math.min(playback.boards.length - 1, to));
    renderBoard();
    renderPlayback();
  }
  $('step-first').addEventListener('click', () => step(0));
  $('step-back').addEventListener('click', () => step(playback.step - 1));
  $('step-next').addEventListener('click', () => step(playback.step + 1));
  $('playback-done').addEventListener('click', () => {
    playback = null;
    renderBoard();
    renderPlayback();
  });
  $('show-solution').addEventListener('click', () => {
    const r = checked.result;
    showWay('The solution', r.solutionBoards, [...r.shortestEnding]);
  });
  $('show-dead-end').addEventListener('click', () => {
    const r = checked.result;
    showWay('Into a dead end', r.deadEndBoards, [...r.wayIntoDeadEnd]);
  });

  // ---- Play and Link: the board's code in the game's address.
  function boardLink() {
    const answer = call('code', fileText(), HERE);
    if (answer.error) return { error: answer.error };
    return { link: new URL('index.html', location.href).href + '#b=' + answer.code };
  }
  $('link').addEventListener('click', async () => {
    const { link, error } = boardLink();
    const box = $('link-text');
    const message = $('share-message');
    message.classList.toggle('bad', !!error);
    if (error) {
      box.hidden = true;
      message.textContent = `No link: ${error}`;
      return;
    }
    box.hidden = false;
    box.value = link;
    box.select();
    try {
      await navigator.clipboard.writeText(link);
      message.textContent = 'The link is copied.';
    } catch (e) {
      message.textContent = 'The link is selected: copy it from the box.';
    }
  });
  $('play').addEventListener('click', () => {
    const { link, error } = boardLink();
    if (error) {
      $('share-message').classList.add('bad');
      $('share-message').textContent = `It cannot be played: ${error}`;
      return;
    }
    location.assign(link);
  });

  // ---- The level file: written as the tools write it; read from a paste or a file.
  let written = null;  // {text} or {error} for the level as it stands
  function renderFile() {
    written = call('write', fileText(), HERE);
    $('export-text').value = written.text ?? `(no file yet: ${written.error})`;
    $('download').disabled = $('copy-file').disabled = !written.text;
  }
  function fileName() {
    const stem = (level.name || 'my-level').toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '');
    return (stem || 'my-level') + '.json';
  }
  $('download').addEventListener('click', () => {
    const url = URL.createObjectURL(new Blob([written.text], { type: 'application/json' }));
    const a = Object.assign(document.createElement('a'), { href: url, download: fileName() });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  });
  $('copy-file').addEventListener('click', async () => {
    try { await navigator.clipboard.writeText(written.text); } catch (e) { $('export-text').select(); }
  });
  function loadText(text, source) {
    const message = $('file-message');
    try {
      const answer = readText(text, source);
      setLevel(answer.level, answer.colours);
      message.textContent = '';
      return true;
    } catch (error) {
      message.textContent = error.message;
      return false;
    }
  }
  $('load').addEventListener('click', () => {
    if (loadText($('import-text').value, 'the pasted level')) $('import-text').value = '';
  });
  $('open-file').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file) loadText(await file.text(), file.name);
  });

  // ---- The start: the draft of the last visit, or a small board to begin with.
  const FIRST_BOARD = {
    name: 'My level',
    palette: { r: '#CE3B2A', b: '#2A52B0' },
    grid: ['r1 . . . b1', '. . # . .', '. . . . .', '. . # . .', 'b1 . . . r1'],
  };
  async function start() {
    const module = await compiled;
    editorModule = await createSkystackEditor({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module), rejectReady);
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    });
    shipped = JSON.parse(editorModule.UTF8ToString(editorModule._skystack_editor_colours()));
    // A board's link opened here (editor.html#b=<code>) is that board to edit; the draft is
    // taken back with Undo.
    const linked = location.hash ? call('link', location.hash) : {};
    if (linked.error) $('file-message').textContent = linked.error;
    let first = null;
    try {
      const draft = localStorage.getItem(DRAFT_KEY);
      if (draft) first = readText(draft, 'the draft');
    } catch (e) { /* no draft, or one that no longer reads */ }
    first ||= readText(JSON.stringify(FIRST_BOARD), HERE);
    setLevel(first.level, first.colours, false);
    if (linked.level) {
      setLevel(linked.level, linked.colours);
      window.history.replaceState(null, '', location.pathname + location.search);
    }
    resolveReady();
  }
  start().catch((error) => {
    $('check-status').textContent = 'The editor could not start: ' + error.message;
    rejectReady(error);
  });

  // ---- For tests and tools.
  window.skystack = {
    editor: {
      ready,
      load(levelJson) {
        const text = typeof levelJson === 'string' ? levelJson : JSON.stringify(levelJson);
        const answer = readText(text, 'the level');
        setLevel(answer.level, answer.colours);
        return this.level();
      },
      level() { return JSON.parse(fileText()); },
      check() {
        return new Promise((resolve) => {
          waiting.push(resolve);
          settleWaiting();
        });
      },
      link() { return boardLink().link ?? null; },
    },
  };

  // Offline: the same service worker as the game's, which keeps the editor once it is open.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    ready.then(() => navigator.serviceWorker.register('sw.js')).catch((e) => console.warn('no offline editing:', e));
  }
})();
