# The commands of the README over CMake. Each first installs the Debian
# packages of tools/packages.txt that it needs:
#   make run [ARGS='--print --at 17:55']  the program alone, then starts it
#   make install [PREFIX=/usr/local] [DESTDIR=]  program, manual page and
#                                         bash completion (cmake --install)
#   make test                             every group, everything built and run
#   make check                            the fast tests, build group only
# `make test SANITIZE=1` builds and tests with ASan and UBSan in build-sanitize/;
# WERROR=1 makes warnings errors. PORTABLE=1 builds in build-portable/ with
# the POSIX fallbacks in place of the Linux calls (`make check PORTABLE=1`).

SANITIZE ?= 0
PORTABLE ?= 0
ifeq ($(SANITIZE),1)
BUILD ?= build-sanitize
CMAKE_FLAGS += -DTAKTUHR_SANITIZE=ON
else ifeq ($(PORTABLE),1)
BUILD ?= build-portable
else
BUILD ?= build
endif
CMAKE_FLAGS += -DTAKTUHR_PORTABLE=$(if $(filter 1,$(PORTABLE)),ON,OFF)
CMAKE_FLAGS += -DTAKTUHR_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF)
JOBS ?= $(shell nproc)
# cmake --build runs make again inside; its directory lines are only noise.
MAKEFLAGS += --no-print-directory
PREFIX ?= /usr/local
# Options for the program of `make run`.
ARGS ?=
# Every package group of tools/packages.txt, and those of them that are
# also the CTest label of the tests that need their packages.
ALL_GROUPS := $(shell sed -n 's/^\[\([^]]*\)\].*/\1/p' tools/packages.txt)
TEST_LABELS := $(filter-out build locales,$(ALL_GROUPS))
empty :=
space := $(empty) $(empty)

# What a target needs of tools/packages.txt; building needs the build group
# alone.
PACKAGE_GROUPS = build

.PHONY: all deps configure build program run install test check clean

all: build

deps:
	@tools/ensure-packages $(PACKAGE_GROUPS)

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone, without the tests and the fuzz build.
program: configure
	@cmake --build $(BUILD) -j $(JOBS) --target taktuhr

run: program
	@$(BUILD)/app/taktuhr $(ARGS)

# Through CMake's install rules, the one list of what is installed; the
# documents beside the program are built first.
install: program
	@cmake --build $(BUILD) -j $(JOBS) --target taktuhr_doc_files
	@DESTDIR='$(DESTDIR)' cmake --install $(BUILD) --prefix '$(PREFIX)'

test: PACKAGE_GROUPS = $(ALL_GROUPS)
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The fast tests for the edit-compile loop, with the build packages alone:
# everything but the tests that need another group of packages (the
# end-to-end runs in a real terminal, the fuzzing, the manual page and the
# Debian package); the locale tests skip without their package.
check: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --label-exclude '$(subst $(space),|,$(TEST_LABELS))'

clean:
	rm -rf $(BUILD)

# `make package` builds the Debian package $(BUILD)/taktuhr_<version>_<arch>.deb.
.PHONY: package
package: PACKAGE_GROUPS = build package
package: build
	@cmake --build $(BUILD) --target package

# `make bench`: the benchmark table of bench/run (about three minutes).
.PHONY: bench
bench: PACKAGE_GROUPS = build e2e
bench: build
	@bench/run $(BUILD)/app/taktuhr
