// The editor's module (skystack-editor.js and .wasm, src/editor/) as the pages load it: the
// level editor on its page and in its checking worker, and the game's page, which has the
// daily board made by it in a worker when Daily is tapped, so that the game's own module
// carries no generator. Nothing here is fetched before a page asks for it.
//
//   skystackEditorModule.compiled()      // a promise of the compiled WebAssembly.Module
//   skystackEditorModule.workerScript()  // a promise of a blob URL: the glue, callModule
//                                        // and editor-worker.js as one worker script
//   skystackEditorModule.callModule(module, name, texts, ...numbers)
//
// The worker's script is fetched by the page itself: a worker's own fetches (importScripts)
// need not reach the service worker, and offline they would fail.
'use strict';

window.skystackEditorModule = (() => {
  let compiled = null, workerScript = null;

  async function fetched(file) {
    const response = await fetch(file, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
    return response;
  }

  // Calls the module with texts, which it copies, and reads its JSON answer (EditorMain.cpp).
  // The worker is given this same function.
  function callModule(module, name, texts, ...numbers) {
    const pointers = texts.map((text) => {
      const bytes = module.lengthBytesUTF8(text) + 1;
      const pointer = module._malloc(bytes);
      module.stringToUTF8(text, pointer, bytes);
      return pointer;
    });
    try {
      return JSON.parse(module.UTF8ToString(module['_skystack_editor_' + name](...pointers, ...numbers)));
    } finally {
      pointers.forEach((pointer) => module._free(pointer));
    }
  }

  return {
    // Compiled once, instantiated on the page and in each worker.
    compiled() {
      compiled ??= (async () => {
        const response = await fetched('skystack-editor.wasm');
        if (WebAssembly.compileStreaming && response.headers.get('Content-Type') === 'application/wasm') {
          return WebAssembly.compileStreaming(response);
        }
        return WebAssembly.compile(await response.arrayBuffer());
      })();
      return compiled;
    },
    workerScript() {
      workerScript ??= Promise.all(['skystack-editor.js', 'editor-worker.js']
        .map(async (file) => (await fetched(file)).text()))
        .then(([glue, worker]) => URL.createObjectURL(new Blob(
          [[glue, `const callModule = ${callModule};`, worker].join('\n;\n')], { type: 'text/javascript' })));
      return workerScript;
    },
    callModule,
  };
})();
