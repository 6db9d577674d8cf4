# The two set-up commands of the README are `make run` and `make test`; both install what they need.
SHELL := /bin/bash
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: deps client host build run test clean

deps:
	./scripts/install-deps.sh

client: deps
	npm run --workspace client build

host: client
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_WERROR=ON >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

build: host

run: build
	./scripts/run-app.sh

test: build
	./scripts/run-tests.sh

clean:
	rm -rf $(BUILD_DIR) frontend-dist
