# Sourced by the benchmarks' run.sh: starts the stand-in (8787) and the built client's preview
# server (4173) in their own process groups, and stops them again (also on exit).
# `bench_start_servers [DIST]` previews DIST (default frontend-dist), so two builds can be compared.
bench_pids=()

bench_stop_servers() {
  for pid in "${bench_pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  bench_pids=()
}

bench_wait_for() {
  for _ in $(seq 1 120); do curl -fsS -o /dev/null "$1" 2>/dev/null && return 0; sleep 0.5; done
  echo "no answer from $1" >&2
  return 1
}

bench_start_servers() {
  if curl -fsS -o /dev/null http://127.0.0.1:8787/ 2>/dev/null || curl -fsS -o /dev/null http://127.0.0.1:4173/ 2>/dev/null; then
    echo "ports 8787 / 4173 are in use: stop the stand-in and preview servers first" >&2
    exit 1
  fi
  setsid env PORT=8787 npm --prefix dev-service start >/dev/null 2>&1 &
  bench_pids+=($!)
  setsid npx vite preview --config client/vite.config.ts --outDir "$(realpath "${1:-frontend-dist}")" \
    --port 4173 --strictPort >/dev/null 2>&1 &
  bench_pids+=($!)
  bench_wait_for http://127.0.0.1:8787/realms/quillo/.well-known/openid-configuration
  bench_wait_for http://127.0.0.1:4173/
}
