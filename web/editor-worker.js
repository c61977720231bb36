// The level editor's checks, off the page: this worker runs the editor's module
// (skystack-editor.js and .wasm) and answers each check with what `skystack check` finds. A
// search may take seconds; the page never waits for it, and when the board changes it ends
// this worker and starts another rather than wait for an answer no one needs.
//
// The page runs it as one script after skystack-editor.js and its own callModule (which
// calls the module with texts and reads its JSON answer), all fetched by the page itself: a
// worker's own fetches (importScripts) need not reach the service worker, and offline they
// would fail.
//
//   page -> worker  { module }                      the compiled skystack-editor.wasm, first
//   page -> worker  { id, text, source, maxPositions }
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
    const result = callModule(module, 'check', [message.text, message.source], message.maxPositions);
    self.postMessage({ id: message.id, result });
  } catch (error) {
    self.postMessage({ id: message.id, result: { error: 'the check failed: ' + (error.message || error) } });
  }
};
