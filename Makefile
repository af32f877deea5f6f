# Thin wrapper: the real build is CMake + Ninja.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifneq ($(CI),)
CMAKE_FLAGS += -DRIGDESK_SANITIZE=ON
endif

.PHONY: setup build run test bench clean

setup:
	./scripts/setup

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	mkdir -p run && cd run && ../$(BUILD)/rigdesk

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 120

# Benchmarks build without sanitizers in a folder of their own and print their figures.
bench: setup
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIGDESK_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS) --target benchmarks
	@set -e; for b in $(BUILD)-bench/bench/bench_*; do [ -x "$$b" ] || continue; echo "== $$(basename $$b)"; (cd $(BUILD)-bench && QT_QPA_PLATFORM=offscreen "../$$b"); done

clean:
	rm -rf $(BUILD)
