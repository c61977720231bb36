// The editor's module off the page: this worker runs it (skystack-editor.js and .wasm) and
// answers the level editor's checks with what `skystack check` finds, and the game's page
// with the daily board of a date. A search may take seconds; the page never waits for it,
// and when the board changes the editor ends this worker and starts another rather than wait
// for an answer no one needs.
//
// The page runs it as one script after skystack-editor.js and callModule (which calls the
// module with texts and reads its JSON answer), as editor-module.js puts them together.
//
//   page -> worker  { module }                      the compiled skystack-editor.wasm, first
//   page -> worker  { id, text, source, maxPositions }
//   page -> worker  { id, daily }                   a UTC date, "2026-12-25"
//   worker -> page  { id, progress }                positions reached so far, now and then
//   worker -> page  { id, result }                  see src/editor/EditorCalls.h
'use strict';

let modulePromise = null;
let checking = 0;  // the id of the check that runs

function instantiate(compiled) {
  return createSkystackEditor({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
      return {};
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  }).then((module) => {
    module.progress = (positions) => self.postMessage({ id: checking, progress: positions });
    return module;
  });
}

self.onmessage = async (event) => {
  const message = event.data;
  if (message.module) {
    modulePromise = instantiate(message.module);
    return;
  }
  try {
    const module = await modulePromise;
    checking = message.id;
    const result = message.daily !== undefined
      ? callModule(module, 'daily', [message.daily])
      : callModule(module, 'check', [message.text, message.source], message.maxPositions);
    self.postMessage({ id: message.id, result });
  } catch (error) {
    const what = message.daily !== undefined ? 'the daily board was not made' : 'the check failed';
    self.postMessage({ id: message.id, result: { error: `${what}: ${error.message || error}` } });
  }
};
