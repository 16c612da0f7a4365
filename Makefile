# The two commands of the README over CMake: `make run` and `make test`.
# Both first install the Debian packages the build needs.
# `make test SANITIZE=1` builds and tests with ASan and UBSan in build-sanitize/,
# `make check` runs the fast tests only; WERROR=1 makes warnings errors.

SANITIZE ?= 0
ifeq ($(SANITIZE),1)
BUILD ?= build-sanitize
CMAKE_FLAGS += -DTAKTUHR_SANITIZE=ON
else
BUILD ?= build
endif
CMAKE_FLAGS += -DTAKTUHR_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF)
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test check clean

all: build

deps:
	@tools/ensure-packages

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/app/taktuhr

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The fast tests for the edit-compile loop: everything but the end-to-end
# runs in a real terminal and the fuzzing.
check: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --label-exclude 'e2e|fuzz'

clean:
	rm -rf build build-sanitize

# `make package` builds the Debian package $(BUILD)/taktuhr_<version>_<arch>.deb.
.PHONY: package
package: build
	@cmake --build $(BUILD) --target package

# `make bench`: the benchmark table of bench/run (about two and a half minutes).
.PHONY: bench
bench: build
	@bench/run $(BUILD)/app/taktuhr
