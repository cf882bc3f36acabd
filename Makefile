# Sandline: the two everyday commands are `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE ?= cmake

.PHONY: run test layers deps build release test-sanitize bench format clean

deps:
	@scripts/install-deps.sh

build: deps
	@$(CMAKE) --preset debug >/dev/null
	@$(CMAKE) --build --preset debug -j $(JOBS)

release: deps
	@$(CMAKE) --preset release >/dev/null
	@$(CMAKE) --build --preset release -j $(JOBS)

## Builds the game and starts it (in a window when a display is present).
run: release
	@scripts/run-game.sh build/release/sandline

## Fails, naming file and line, when an include points up the layers (scripts/check-layers.sh).
layers:
	@scripts/check-layers.sh

## Checks the layers, builds at -O0 and at -O2 and passes every test in both.
test: layers
	@$(MAKE) --no-print-directory build release
	@ctest --preset debug --output-on-failure -j $(JOBS)
	@ctest --preset release --output-on-failure -j $(JOBS)

## The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@$(CMAKE) --preset sanitize >/dev/null
	@$(CMAKE) --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize --output-on-failure -j $(JOBS)

bench: release
	@build/release/sandline_bench

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
