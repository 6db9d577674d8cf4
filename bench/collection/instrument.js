// Page-side timing of the collection's word list, shared by the Chromium and host runs.
// Installed into the main window's page on the vocabulary tab (wide layout). Each function
// is async and answers numbers on the page's clock (performance.now):
//   loadAll()        scrolls to the list's end until every page is loaded: ms and pages
//   search(text)     types `text` into the search field as one input event and answers
//                    the ms to the first animation frame after the filtered count showed
//   scrollFrames(px) scrolls the full list from top to end, `px` per animation frame, and
//                    answers every frame interval (ms)
//   frameInterval()  the display's frame interval: the median of 60 frame intervals at rest
//   firstRows()      ms from the navigation's start to the first frame with a row on screen,
//                    and to the start of the list's first request (resource timing)
(() => {
  if (window.__collectionBench) return;
  // Installed before the page's own script (Chromium's init script), rows are seen as they
  // are added; installed later (the host's WebDriver), the next frames are watched instead.
  let firstRowsAt = null;
  const hasRow = () => document.querySelector('[data-row-id]') !== null;
  const watchRows = () => {
    if (firstRowsAt !== null) return;
    if (hasRow()) {
      firstRowsAt = performance.now();
      return;
    }
    requestAnimationFrame(watchRows);
  };
  requestAnimationFrame(watchRows);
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

  async function frameInterval() {
    const intervals = [];
    let last = await frame();
    for (let i = 0; i < 60; i += 1) {
      const now = await frame();
      intervals.push(now - last);
      last = now;
    }
    intervals.sort((a, b) => a - b);
    return intervals[intervals.length >> 1];
  }

  async function firstRows() {
    const start = performance.now();
    while (firstRowsAt === null) {
      await frame();
      if (performance.now() - start > 120_000) throw new Error('no row ever showed');
    }
    const request = performance
      .getEntriesByType('resource')
      .find((entry) => /\/v1\/user-vocabularies\?(.*&)?page=1(&|$)/.test(entry.name));
    return { rowsMs: firstRowsAt, requestMs: request ? request.startTime : null };
  }

  window.__collectionBench = { loadAll, search, scrollFrames, frameInterval, firstRows, counts };
})();
