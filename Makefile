# Two commands for a fresh Debian machine:
#   make play   installs what is missing, builds, and runs the game
#   make test   installs what is missing, builds with sanitizers, and runs every test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build play test bench fuzz web web-build install format check-format clean

deps:
	@scripts/install-deps.sh >&2

# The optimised build of everything: the tool, the tests and the benchmarks.
build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

# The game in a window (in this terminal without a display); `make play ARGS="--store
# /tmp/progress.json"` passes options.
# Only the game's tool is built, so the first game starts sooner; the build speaks on
# standard error, so that standard output is the game's alone (`ARGS=--automation`).
play: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target skystack >&2
	@./build/skystack play $(ARGS)

# The browser build first: the `web` test plays it in chromium.
test: deps web-build
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	@ctest --preset debug -j $(JOBS)

bench: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target skystack skystack_bench
	./build/skystack_bench

# The libFuzzer targets, each for SECONDS seconds: `make fuzz SECONDS=300`.
SECONDS ?= 60
fuzz:
	@scripts/fuzz.sh $(SECONDS) $(JOBS)

# The browser build (emscripten, the `web` preset) into build-web/site, served on localhost.
# `make web PORT=9000` picks the port.
PORT ?= 8080
web: web-build
	node web/serve.mjs build-web/site --port $(PORT)

web-build: deps
	@NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

# The release build installed under PREFIX (default /usr/local): the program, its content, a
# launcher entry, icons and AppStream metainfo, as Linux desktops expect them.
PREFIX ?= /usr/local
install: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target skystack
	@cmake --install build-release --prefix "$(PREFIX)"

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

check-format:
	@scripts/check-format.sh

clean:
	rm -rf build build-debug build-release build-clang build-fuzz build-web
