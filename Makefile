# The two commands of the README over CMake: `make run` and `make test`.
# Both first install the Debian packages of tools/packages.txt.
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
# The package groups of tools/packages.txt besides build; each is also the
# CTest label of the tests that need its packages.
TEST_GROUPS := $(shell sed -n 's/^\[\([^]]*\)\].*/\1/p' tools/packages.txt | grep -vx build)
empty :=
space := $(empty) $(empty)

.PHONY: all deps configure build run test check clean

all: build

# Every group of packages, but only the build group for `make check`.
deps:
	@tools/ensure-packages $(PACKAGE_GROUPS)

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/app/taktuhr

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The fast tests for the edit-compile loop, with the build packages alone:
# everything but the tests that need another group of packages (the
# end-to-end runs in a real terminal, the fuzzing, the manual page and the
# Debian package).
check: PACKAGE_GROUPS = build
check: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --label-exclude '$(subst $(space),|,$(TEST_GROUPS))'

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
