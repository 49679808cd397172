# The two commands of the README (`make run`, `make test`) and `make bench`.
# Each does its own set-up: missing Debian packages, configure, build.

BUILD      ?= build
BUILD_SAN  ?= build-san
BUILD_BENCH ?= build-bench
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)

.PHONY: run test test-san bench setup configure build format

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Builds only the game and the content it reads, not the tests and benchmarks, and plays two
# autoplay files to their ends. The main scene first: start-up, the loading screen's three
# stages and the first start's download, up to the main screen; build/data, where the game keeps
# its records and cache, starts empty each time, so every run is a fresh install. Then the demo
# scene: the workshop before the tap
# and after its sign moved to the door, the showcase with its banner up and both wheels tagged.
# The game prints each picture's path.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target vehicle-game content
	@rm -rf $(BUILD)/data
	@$(BUILD)/bin/vehicle-game --autoplay $(BUILD)/content/autoplay/Main.json --trace-ui \
		--data $(BUILD)/data \
		--trace-messages GameApp.Messages.Launch,GameApp.Messages.GUI.ShowMainScreen \
		--screenshot-at 0.4 $(BUILD)/screenshots/main-maker-logo.png \
		--screenshot-at 1.1 $(BUILD)/screenshots/main-hero.png \
		--screenshot-at 1.8 $(BUILD)/screenshots/main-loading.png \
		--screenshot-at 2.0 $(BUILD)/screenshots/main-loading-50.png
	@$(BUILD)/bin/vehicle-game --scene Demo --autoplay $(BUILD)/content/autoplay/Demo.json \
		--trace-ui --data $(BUILD)/data --trace-messages Quelmar.Components.LogicMessage \
		--screenshot-at 0.5 $(BUILD)/screenshots/workshop.png \
		--screenshot-at 2.75 $(BUILD)/screenshots/workshop-sign-moved.png \
		--screenshot-at 5.75 $(BUILD)/screenshots/showcase.png

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their own.
test-san: setup
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUEL_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: setup
	@cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUEL_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_BENCH) -j $(JOBS)
	@python3 bench/ratios.py $(BUILD_BENCH)/bin

format:
	@git ls-files -z --cached --others --exclude-standard '*.h' '*.cpp' | xargs -0 clang-format -i
