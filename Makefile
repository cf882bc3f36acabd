# Sandline: the two everyday commands are `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE ?= cmake
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run game install test layers deps build release test-sanitize test-window bench fuzz soak kill-soak perf-report format clean

deps:
	@scripts/install-deps.sh

build: deps
	@$(CMAKE) --preset debug >/dev/null
	@$(CMAKE) --build --preset debug -j $(JOBS)

release: deps
	@$(CMAKE) --preset release >/dev/null
	@$(CMAKE) --build --preset release -j $(JOBS)

## Builds the game alone (no tests, no benchmarks) at -O2.
game: deps
	@$(CMAKE) --preset release >/dev/null
	@$(CMAKE) --build --preset release -j $(JOBS) --target sandline

## Builds the game and starts it (in a window when a display is present).
run: game
	@scripts/run-game.sh build/release/sandline

## Installs the game, its assets, a desktop entry and its icon under $(DESTDIR)$(PREFIX).
install: game
	@DESTDIR="$(DESTDIR)" $(CMAKE) --install build/release --prefix "$(PREFIX)"
	@echo "sandline $$(build/release/sandline --version | cut -d" " -f2) installed in $(DESTDIR)$(PREFIX)"

## Fails, naming file and line, when an include points up the layers (scripts/check-layers.sh).
layers:
	@scripts/check-layers.sh && echo "layers: ok"

## Checks the layers, builds at -O0 and at -O2 and passes every test in both; one line a build,
## failures in full (scripts/run-tests.sh).
test: layers deps
	@scripts/run-tests.sh -j $(JOBS) debug release

## The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@scripts/run-tests.sh -j $(JOBS) sanitize

## Plays the real window on a virtual X screen (Xvfb, xdotool) and checks what it shows and how it
## closes (scripts/window-test.sh).
test-window: game
	@scripts/window-test.sh build/release/sandline

bench: release
	@build/release/sandline_bench

## Runs every fuzz target of fuzz/ for FUZZ_SECONDS (default 300) each (scripts/fuzz.sh).
fuzz:
	@scripts/fuzz.sh

## The kill harness, then SOAK_RUNS (default 1000) seeded autopilot sessions on one data folder,
## checked after each (scripts/soak.sh); not part of `make test`.
soak: kill-soak game
	@scripts/soak.sh build/release/sandline

## KILL_TRIALS (default 1000) seeded SIGKILLs of the store during writes, on the release build
## (tests/engine/platform/StoreKillTest.cpp; `make test` runs 50); KILL_SEED picks the run.
kill-soak: deps
	@$(CMAKE) --preset release >/dev/null
	@$(CMAKE) --build --preset release -j $(JOBS) --target sandline_tests
	@SANDLINE_KILL_TRIALS=$${KILL_TRIALS:-1000} SANDLINE_KILL_SEED=$${KILL_SEED:-1} \
		build/release/sandline_tests --gtest_filter='StoreKillTest.*' --gtest_brief=1

## Measures the figures of docs/performance.md side by side (scripts/perf-report.sh).
perf-report: release
	@scripts/perf-report.sh

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
