// Page-side timing of one look-up in the capture panel, shared by the Chromium and host runs.
// Installed into the panel's page before the look-up button is pressed. For each press it
// records, on the page's clock (performance.now):
//   press           the click on "LOOK UP"
//   partialArrived  the first "partial" frame read off the network
//   partialRendered the first animation frame after the result's heading appeared
//   finalArrived    the "final" frame read off the network
//   finalRendered   the first animation frame after the final's example was on the page
// The caller sets `__lookupBench.expect` to a text that only the final analysis shows.
(() => {
  if (window.__lookupBench) return;
  const bench = { runs: [], current: null, expect: '' };
  window.__lookupBench = bench;
  const now = () => performance.now();
  const panel = () => document.querySelector('[data-testid="capture-panel"]');

  document.addEventListener(
    'click',
    (event) => {
      const button = event.target instanceof Element ? event.target.closest('button') : null;
      if (button && button.getAttribute('aria-label') === 'LOOK UP') bench.current = { press: now(), expect: bench.expect };
    },
    true,
  );

  const plainFetch = window.fetch.bind(window);
  window.fetch = async (input, init) => {
    const response = await plainFetch(input, init);
    const url = typeof input === 'string' ? input : input instanceof URL ? input.href : input.url;
    const run = bench.current;
    if (!run || !url.includes('/v1/lexicons/analyze/stream') || !response.body) return response;
    const [watched, passed] = response.body.tee();
    void (async () => {
      const reader = watched.getReader();
      const decoder = new TextDecoder();
      let text = '';
      for (;;) {
        const { done, value } = await reader.read();
        if (done) return;
        text += decoder.decode(value, { stream: true });
        if (run.partialArrived === undefined && text.includes('event: partial')) run.partialArrived = now();
        if (run.finalArrived === undefined && text.includes('event: final')) run.finalArrived = now();
      }
    })();
    return new Response(passed, { status: response.status, statusText: response.statusText, headers: response.headers });
  };

  /** Presses a button of the panel by its name; false while it is missing or disabled. */
  bench.click = (name) => {
    const root = panel();
    const button =
      root && [...root.querySelectorAll('button')].find((b) => (b.getAttribute('aria-label') || b.textContent || '').trim() === name);
    if (!button || button.disabled) return false;
    button.click();
    return true;
  };
  bench.next = () => bench.runs.shift() || null;

  new MutationObserver(() => {
    const run = bench.current;
    const root = panel();
    if (!run || !root || !root.querySelector('h2')) return;
    if (run.partialSeen === undefined) {
      run.partialSeen = true;
      requestAnimationFrame(() => {
        run.partialRendered = now();
      });
    }
    if (run.finalSeen === undefined && run.expect && (root.textContent || '').includes(run.expect)) {
      run.finalSeen = true;
      requestAnimationFrame(() => {
        run.finalRendered = now();
        bench.runs.push(run);
        bench.current = null;
      });
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
})();
