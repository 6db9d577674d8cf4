// Page-side timing of the collection's word list, shared by the Chromium and host runs.
// Installed into the main window's page on the vocabulary tab (wide layout). Each function
// is async and answers numbers on the page's clock (performance.now):
//   loadAll()        scrolls to the list's end until every page is loaded: ms and pages
//   search(text)     types `text` into the search field as one input event and answers
//                    the ms to the first animation frame after the filtered count showed
//   scrollFrames(px) scrolls the full list from top to end, `px` per animation frame, and
//                    answers every frame interval (ms)
(() => {
  if (window.__collectionBench) return;
  const list = () => document.querySelector('[data-testid="word-list"]');
  const title = () => document.querySelector('[data-testid="word-bank-title"]')?.textContent ?? '';
  const counts = () => {
    const match = /(\d+) \/ (\d+)/.exec(title());
    return match ? { shown: Number(match[1]), total: Number(match[2]) } : null;
  };
  const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  const input = () => document.querySelector('[data-testid="vocabulary-search"]');
  const setValue = (element, value) => {
    // React tracks the value itself: set it through the prototype, then announce the input.
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(element, value);
    element.dispatchEvent(new Event('input', { bubbles: true }));
  };

  async function loadAll() {
    const start = performance.now();
    let pages = 0;
    let lastShown = -1;
    for (;;) {
      const now = counts();
      if (now && now.shown >= now.total) break;
      if (now && now.shown !== lastShown) {
        pages += 1;
        lastShown = now.shown;
      }
      const element = list();
      if (element) element.scrollTop = element.scrollHeight;
      await frame();
      if (performance.now() - start > 600_000) throw new Error('the list never finished loading');
    }
    const element = list();
    if (element) element.scrollTop = 0;
    return { ms: performance.now() - start, pages, rows: counts()?.shown ?? 0 };
  }

  async function search(text) {
    const field = input();
    if (!field) throw new Error('no search field');
    const before = title();
    const start = performance.now();
    setValue(field, text);
    while (title() === before) {
      await frame();
      if (performance.now() - start > 10_000) throw new Error(`the search for "${text}" never showed`);
    }
    // The frame after the change is the one that painted it.
    await frame();
    return { ms: performance.now() - start, shown: counts()?.shown ?? 0 };
  }

  async function scrollFrames(step) {
    const element = list();
    element.scrollTop = 0;
    await frame();
    await frame();
    const intervals = [];
    let last = await frame();
    while (element.scrollTop + element.clientHeight < element.scrollHeight - 1) {
      element.scrollTop += step;
      const now = await frame();
      intervals.push(now - last);
      last = now;
    }
    return intervals;
  }

  window.__collectionBench = { loadAll, search, scrollFrames, counts };
})();
