// What a page fetched before its first screen: the scripts and style sheets that the
// browser's own resource timing lists as started before the client's first-screen mark,
// the mark's time from page start, and every script and style sheet fetched so far (to show
// what idle prefetch adds later). One function expression, evaluated in both engines.
// WebKit lists no loads of a custom scheme in resource timing: for the host's pages the
// lists come back empty and host.py takes them from the host's log of served files.
(function probe(mark) {
  const entry = performance.getEntriesByName(mark)[0];
  const pathOf = (name) => new URL(name, location.href).pathname;
  const resources = performance
    .getEntriesByType('resource')
    .filter((item) => /\.(js|css)$/.test(pathOf(item.name)));
  const at = entry ? entry.startTime : null;
  return {
    timeOrigin: performance.timeOrigin,
    firstScreenMs: at,
    before: at === null ? [] : resources.filter((item) => item.startTime < at).map((item) => pathOf(item.name)),
    all: resources.map((item) => pathOf(item.name)),
  };
})
