// The screens with the longest and the least Latin texts (German, Russian, Japanese) in
// Chromium against the stand-in service, at the desktop windows' own sizes: every text
// stays inside its box and inside the window. A screenshot of each is kept in the test's
// output folder for a look by eye.
import { readFileSync } from 'node:fs';
import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import { login, type TokenAnswer } from '../../dev-service/test/support/login';
import { addFakeDesktopHost, hostInvokes } from './fixtures/desktop-host-page';
import { withoutTours } from './fixtures/without-tours';

const SERVICE_URL = process.env.QUILLO_SERVICE_URL ?? 'http://127.0.0.1:8787';
const ISSUER = `${SERVICE_URL}/realms/quillo`;
const LANGUAGE_KEY = '@quillo/app-language';
const LANGUAGES = ['de', 'ru', 'ja'] as const;

// The main window opens at 1280 x 832 and can shrink to 1024 x 700; the capture panel is
// 680 wide and as high as its content asks (120 to 900 without a monitor).
const MAIN_WINDOW_SIZES = [
  { width: 1024, height: 700 },
  { width: 1280, height: 832 },
] as const;
// The client in a browser also runs on phones, below the tablet width.
const PHONE = { width: 390, height: 844 };
const CAPTURE_PANEL = { width: 680, height: 420 };
const CAPTURE_PANEL_MIN_HEIGHT = 120;
const CAPTURE_PANEL_MAX_HEIGHT = 900;

interface AuthTexts {
  login: { action: string };
  brand: { rolling1: string; rolling2: string; rolling3: string };
}

function authTexts(language: string): AuthTexts {
  return JSON.parse(readFileSync(`client/locales/${language}/auth.json`, 'utf8')) as AuthTexts;
}

interface Overflow {
  text: string;
  problem: string;
}

let tokens: TokenAnswer;
let richTokens: TokenAnswer;

test.beforeAll(async () => {
  tokens = await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' });
  richTokens = await login({ issuer: ISSUER, email: 'rich@quillo.test', password: 'quillo-test' });
});

async function signIn(context: BrowserContext, session: TokenAnswer = tokens): Promise<void> {
  await context.addInitScript((session) => {
    localStorage.setItem('quillo_access_token', session.access_token);
    if (session.refresh_token) localStorage.setItem('quillo_refresh_token', session.refresh_token);
  }, session);
}

async function pinLanguage(context: BrowserContext, language: string): Promise<void> {
  await context.addInitScript(
    ([key, value]) => {
      localStorage.setItem(key, value);
    },
    [LANGUAGE_KEY, language] as const,
  );
}

/**
 * Every visible text of the page that leaves its box: a text node outside the block that
 * holds it, outside a box that clips it or outside the window; a block pushed out of its
 * parent; an engraved label cut short with "…". Text inside a scrolling container only has
 * to fit that container's content, and a text whose full wording sits in a `title` above
 * it may be cut.
 */
function findOverflows(parentBoxes = true): Overflow[] {
  const SLACK = 1;
  const found: Overflow[] = [];
  const seen = new Set<string>();
  const report = (text: string, problem: string) => {
    const key = `${text}|${problem}`;
    if (!seen.has(key)) found.push({ text: text.trim().slice(0, 80), problem });
    seen.add(key);
  };
  const viewport = { left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight };
  const isInline = (element: Element) => getComputedStyle(element).display.startsWith('inline') && element.tagName !== 'BUTTON';
  const scrolls = (value: string) => value === 'auto' || value === 'scroll';
  const clips = (value: string) => value !== 'visible';
  type Box = { left: number; top: number; right: number; bottom: number };
  const outsideX = (inner: DOMRect, outer: Box) => inner.left < outer.left - SLACK || inner.right > outer.right + SLACK;
  // A glyph's box is taller than a tight line (line-height 1), so up and down only a cut
  // that reaches into the letters counts: a quarter of the font size.
  const outsideY = (inner: DOMRect, outer: Box, fontSize: number) =>
    inner.top < outer.top - fontSize / 4 || inner.bottom > outer.bottom + fontSize / 4;
  const outside = (inner: DOMRect, outer: Box, fontSize: number) => outsideX(inner, outer) || outsideY(inner, outer, fontSize);
  const describe = (element: Element) =>
    `${element.tagName.toLowerCase()}${element.getAttribute('data-testid') ? `[data-testid=${element.getAttribute('data-testid')}]` : ''}`;
  // A heading kept for screen readers only is drawn nowhere: a 1 px box that clips all of it.
  const readAloudOnly = (element: Element | null) => {
    for (let current = element; current; current = current.parentElement) {
      const box = current.getBoundingClientRect();
      if (box.width <= 1 && box.height <= 1 && clips(getComputedStyle(current).overflowX)) return true;
    }
    return false;
  };
  const titled = (element: Element | null, text: string) => {
    for (let current = element; current; current = current.parentElement) {
      const title = current.getAttribute('title');
      if (title && title.includes(text.trim())) return true;
    }
    return false;
  };

  /** Walks up from a drawn text's box through the boxes that hold it; the nearest fault is the one to report. */
  const checkBox = (rect: DOMRect, start: Element, text: string) => {
    if (rect.width === 0 && rect.height === 0) return;
    if (titled(start, text) || readAloudOnly(start)) return;
    const fontSize = parseFloat(getComputedStyle(start).fontSize) || 16;
    let container: Element | null = start;
    while (container && isInline(container)) container = container.parentElement;
    if (parentBoxes && container && !scrolls(getComputedStyle(container).overflowX) && outsideX(rect, container.getBoundingClientRect())) {
      report(text, `wider than its ${describe(container)}`);
      return;
    }
    for (let ancestor: Element | null = container; ancestor && ancestor !== document.documentElement; ancestor = ancestor.parentElement) {
      const style = getComputedStyle(ancestor);
      const scrollsX = scrolls(style.overflowX);
      const scrollsY = scrolls(style.overflowY);
      if (parentBoxes && !isInline(ancestor) && !scrollsX && ancestor.scrollWidth > ancestor.clientWidth + SLACK) {
        report(text, `${describe(ancestor)} is ${ancestor.scrollWidth - ancestor.clientWidth}px too narrow for it`);
        return;
      }
      const box = ancestor.getBoundingClientRect();
      const cutX = clips(style.overflowX) && !scrollsX && outsideX(rect, box);
      const cutY = clips(style.overflowY) && !scrollsY && outsideY(rect, box, fontSize);
      if (cutX || cutY) {
        report(text, `cut off by ${describe(ancestor)}`);
        return;
      }
      if (scrollsX || scrollsY) return;
    }
    if (outside(rect, viewport, fontSize)) report(text, 'outside the window');
  };

  for (const label of document.querySelectorAll('[role="img"][aria-label]')) {
    const drawn = label.querySelector('svg text');
    const full = label.getAttribute('aria-label') ?? '';
    if (!drawn || label.getBoundingClientRect().width === 0) continue;
    const shown = drawn.textContent ?? '';
    if (shown.endsWith('…') && !full.endsWith('…')) report(full, `engraved label cut to "${shown}"`);
    const picture = label.querySelector('svg');
    if (picture) checkBox(picture.getBoundingClientRect(), label, full);
  }

  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node.textContent ?? '';
    const parent = node.parentElement;
    if (!text.trim() || !parent || parent.closest('svg, script, style')) continue;
    const style = getComputedStyle(parent);
    if (style.visibility === 'hidden' || Number(style.opacity) === 0 || readAloudOnly(parent)) continue;
    const range = document.createRange();
    range.selectNodeContents(node);
    checkBox(range.getBoundingClientRect(), parent, text);
  }
  return found;
}

/**
 * The laid-out size of every box, transforms aside (pulses and slides never rest): it stops
 * changing once fonts, measurements and zooms have settled.
 */
function layoutSignature(): string {
  return [...document.querySelectorAll<HTMLElement>('body *')]
    .map((element) => `${element.offsetWidth}x${element.offsetHeight}${element.style.zoom}`)
    .join(' ');
}

async function waitForSteadyLayout(page: Page): Promise<void> {
  await page.evaluate(() => document.fonts.ready);
  let previous = '';
  await expect
    .poll(
      async () => {
        const current = await page.evaluate(layoutSignature);
        const steady = current === previous;
        previous = current;
        return steady;
      },
      { intervals: [300] },
    )
    .toBe(true);
}

/**
 * `parentBoxes` false: only cuts and the window count, for screens whose engraved pictures
 * overhang their boxes by design (a level badge beside the greeting, a ring's arc label).
 */
async function expectNoOverflow(page: Page, name: string, parentBoxes = true): Promise<void> {
  await waitForSteadyLayout(page);
  await page.screenshot({ path: test.info().outputPath(`${name}.png`) });
  const overflows = await page.evaluate(findOverflows, parentBoxes);
  expect(overflows, `${name}: texts that leave their box`).toEqual([]);
}

/**
 * Texts of a screen drawn over one another: every pair of visible texts (engraved pictures
 * and plain text) whose boxes meet by more than their outer fifth above and below (the room
 * every line keeps for accents and descenders) and 2 px at the sides. The relief layers of
 * one engraved text are one text, and so are the letters of one arc label.
 */
function findTextOverlaps(selector: string): string[] {
  const root = document.querySelector(selector);
  if (!root) return [`nothing matches ${selector}`];
  const boxes: Array<{ text: string; rect: DOMRect; owner: Element | null }> = [];
  // Letters set one by one around a circle, each turned by its own angle, are one arc label.
  const turned = (element: Element | null) => {
    const transform = element ? getComputedStyle(element).transform : 'none';
    return transform.startsWith('matrix(') && Number(transform.slice(7).split(',')[1]) !== 0;
  };
  const oneArc = (a: Element | null, b: Element | null) => a !== null && b !== null && a.parentElement === b.parentElement && turned(a) && turned(b);
  // A text kept for screen readers only sits in a 1 px box that clips all of it: drawn nowhere.
  const readAloudOnly = (element: Element) => {
    for (let current: Element | null = element; current; current = current.parentElement) {
      const box = current.getBoundingClientRect();
      if (box.width <= 1 && box.height <= 1 && getComputedStyle(current).overflowX !== 'visible') return true;
    }
    return false;
  };
  const shown = (element: Element) => {
    const box = element.getBoundingClientRect();
    const style = getComputedStyle(element);
    return (
      box.width > 0 &&
      box.height > 0 &&
      style.visibility !== 'hidden' &&
      Number(style.opacity) > 0 &&
      element.closest('[data-testid="level-title-rule"]') === null &&
      !readAloudOnly(element)
    );
  };
  for (const text of root.querySelectorAll('svg text')) {
    const content = text.textContent?.trim() ?? '';
    if (content && shown(text)) boxes.push({ text: content, rect: text.getBoundingClientRect(), owner: null });
  }
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const owner = node.parentElement;
    const content = node.textContent?.trim() ?? '';
    if (!owner || !content || owner.closest('svg') || !shown(owner)) continue;
    const range = document.createRange();
    range.selectNodeContents(node);
    for (const rect of range.getClientRects()) boxes.push({ text: content, rect, owner });
  }
  const inner = (rect: DOMRect) => ({ left: rect.left + 2, right: rect.right - 2, top: rect.top + rect.height / 5, bottom: rect.bottom - rect.height / 5 });
  const found: string[] = [];
  boxes.forEach((first, index) => {
    for (const second of boxes.slice(index + 1)) {
      const layers = first.text === second.text && Math.abs(first.rect.left - second.rect.left) < 4 && Math.abs(first.rect.top - second.rect.top) < 4;
      if (layers || oneArc(first.owner, second.owner)) continue;
      const a = inner(first.rect);
      const b = inner(second.rect);
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) found.push(`"${first.text.slice(0, 30)}" over "${second.text.slice(0, 30)}"`);
    }
  });
  return [...new Set(found)];
}

async function expectNoTextOverlap(page: Page, selector: string, name: string): Promise<void> {
  const overlaps = await page.evaluate(findTextOverlaps, selector);
  expect(overlaps, `${name}: texts drawn over one another`).toEqual([]);
}


async function openMainWindow(page: Page, route: string, testId: string): Promise<void> {
  await addFakeDesktopHost(page, { label: 'main', answers: { hide_capture_panel: false } });
  await page.goto(route);
  await expect(page.getByTestId(testId)).toBeVisible();
  await expect(page.getByTestId('splash')).toHaveCount(0);
}

/** Gives the fake capture window the height the panel last asked the host for, as the host does, until it asks no more. */
async function followPanelHeight(page: Page): Promise<void> {
  await expect
    .poll(
      async () => {
        const asked = (await hostInvokes(page)).filter((invoke) => invoke.command === 'resize_capture_panel');
        const wanted = Number(asked.at(-1)?.args.height ?? CAPTURE_PANEL.height);
        const height = Math.min(CAPTURE_PANEL_MAX_HEIGHT, Math.max(CAPTURE_PANEL_MIN_HEIGHT, wanted));
        if (page.viewportSize()?.height === height) return true;
        await page.setViewportSize({ width: CAPTURE_PANEL.width, height });
        return false;
      },
      { intervals: [300] },
    )
    .toBe(true);
}

async function openCapturePanel(page: Page, text: string): Promise<void> {
  await page.setViewportSize(CAPTURE_PANEL);
  await addFakeDesktopHost(page, {
    label: 'capture',
    answers: { take_pending_capture: { text, sourceUrl: null }, hide_capture_panel: true },
  });
  await page.goto('/capture');
  await expect(page.getByTestId('capture-panel')).toBeVisible();
}

for (const language of LANGUAGES) {
  test.describe(`${language} layout`, () => {
    // Without motion the rolling word swaps in place, so no check catches it halfway through a slide.
    test.use({ locale: language, reducedMotion: 'reduce' });

    test.beforeEach(async ({ context }) => {
      await pinLanguage(context, language);
    });

    for (const size of MAIN_WINDOW_SIZES) {
      const at = `${size.width}x${size.height}`;

      test(`sign-in and registration screens at ${at}`, async ({ page }) => {
        const texts = authTexts(language);
        await page.setViewportSize(size);
        await openMainWindow(page, '/login', 'login-screen');
        await expect(page.getByTestId('sign-in-main')).toHaveAttribute('aria-label', texts.login.action);
        // The rolling word's box is reckoned from its words' lengths: each must fit it.
        const rolling = page.getByTestId('rolling-word');
        for (const [index, word] of [texts.brand.rolling1, texts.brand.rolling2, texts.brand.rolling3].entries()) {
          await expect(rolling).toHaveText(word);
          await expectNoOverflow(page, `${language}-login-${at}-${index + 1}`);
        }

        await page.getByTestId('sign-in-switch').click();
        await expect(page.getByTestId('register-screen')).toBeVisible();
        await expectNoOverflow(page, `${language}-register-${at}`);
      });

      test(`signed-in shell with its right-click menu at ${at}`, async ({ page, context }) => {
        await page.setViewportSize(size);
        await signIn(context);
        await openMainWindow(page, '/', 'protected-shell');
        await page.mouse.move(size.width / 2, size.height / 2);
        await expect(page.getByTestId('window-buttons')).toHaveCSS('opacity', '1');
        await page.mouse.click(size.width - 10, size.height - 10, { button: 'right' });
        await expect(page.getByTestId('context-menu')).toBeVisible();
        // The frame only: the home screen's own layout is checked below, with every section filled.
        await page.getByTestId('dashboard-screen').evaluate((screen) => {
          (screen as HTMLElement).style.display = 'none';
        });
        await expectNoOverflow(page, `${language}-shell-${at}`);
      });

      test(`home and statistics tabs with every section filled at ${at}`, async ({ page, context }) => {
        await page.setViewportSize(size);
        await signIn(context, richTokens);
        await withoutTours(context);
        await openMainWindow(page, '/', 'dashboard-screen');
        await expect(page.getByTestId('level-tile')).toHaveCount(3);
        await expect(page.getByTestId('context-tile')).toHaveCount(4);
        await expectNoOverflow(page, `${language}-home-${at}`, false);
        await expectNoTextOverlap(page, '[data-testid="dashboard-screen"]', `${language}-home-${at}`);

        await page.getByRole('tab').first().click();
        await expect(page.getByTestId('statistics-board')).toBeVisible();
        await expect(page.getByTestId('duel-row')).toHaveCount(4);
        // The statistics cards draw no picture past their boxes: every check holds there.
        await expectNoOverflow(page, `${language}-statistics-${at}`);
        await expectNoTextOverlap(page, '[data-testid="statistics-board"]', `${language}-statistics-${at}`);
      });

      test(`dialogues of the vocabulary tab at ${at}`, async ({ page, context }) => {
        await page.setViewportSize(size);
        await signIn(context);
        await openMainWindow(page, '/vocabularys', 'vocabulary-tab');
        await page.getByTestId('deck-segments').getByRole('tab').nth(2).click();
        const row = page.getByTestId('dialogue-row').filter({ hasText: 'At the café' });
        await expect(row).toBeVisible();
        await expectNoOverflow(page, `${language}-dialogues-${at}`);
        await expectNoTextOverlap(page, '[data-testid="dialogues-segment"]', `${language}-dialogues-${at}`);
      });
    }

    for (const size of [...MAIN_WINDOW_SIZES, PHONE]) {
      const at = `${size.width}x${size.height}`;
      test(`profile tab at ${at}`, async ({ page, context }) => {
        await page.setViewportSize(size);
        await signIn(context);
        await withoutTours(context);
        if (size.width < 1024) {
          await page.goto('/(protected)/profile');
          await expect(page.getByTestId('phone-identity-header')).toBeVisible();
        } else {
          await openMainWindow(page, '/(protected)/profile', 'identity-panel');
        }
        await expect(page.getByTestId('card-feedback')).toBeVisible();
        // The cards' background icons and the avatar's count hang past their boxes by design, clipped by the card.
        await expectNoOverflow(page, `${language}-profile-${at}`, false);
        await expectNoTextOverlap(page, '[data-testid="profile-screen"]', `${language}-profile-${at}`);
      });
    }

    test('capture panel: choosing words, then every tab of the looked-up word', async ({ page, context }) => {
      await signIn(context);
      const word = 'harbour';
      await openCapturePanel(page, `A ${word} drifted over the quiet sea before the winter came.`);
      const panel = page.getByTestId('capture-panel');
      await expectNoOverflow(page, `${language}-capture-choose`);

      await panel.getByRole('button', { name: word, exact: true }).click();
      await followPanelHeight(page);
      await expectNoOverflow(page, `${language}-capture-chosen`);

      // The look-up button is usable once the text's language is told; it pulses then, so it
      // never holds still for the click's stability wait.
      await expect(panel.locator('header button').first()).toBeEnabled();
      await panel.locator('header button').first().click({ force: true });
      await expect(panel.getByRole('heading', { name: word })).toBeVisible();
      await expect(panel).toContainText('A sheltered port where ships can take on or discharge cargo.');
      const tabs = panel.getByRole('tab');
      const tabCount = await tabs.count();
      expect(tabCount).toBeGreaterThan(1);
      for (let index = 0; index < tabCount; index += 1) {
        await tabs.nth(index).click();
        await expect(tabs.nth(index)).toHaveAttribute('aria-selected', 'true');
        await followPanelHeight(page);
        await expectNoOverflow(page, `${language}-capture-result-tab-${index + 1}`);
      }
    });

    test('capture panel signed out', async ({ page }) => {
      await openCapturePanel(page, 'A harbour drifted over the quiet sea.');
      await followPanelHeight(page);
      await expectNoOverflow(page, `${language}-capture-signed-out`);
    });
  });
}

test('the check sees texts that leave their box, and lets scrolling, titled and screen-reader-only ones be', async ({ page }) => {
  await page.setContent(
    [
      '<button style="width:60px;white-space:nowrap">A label far too long for its button</button>',
      '<p style="width:80px;height:20px;overflow:hidden">Wrapped words that run past the clipped height</p>',
      '<div style="width:80px;overflow-x:auto;white-space:nowrap">A row that scrolls sideways on purpose</div>',
      '<p title="Cut short, yet whole in its title" style="width:80px;overflow:hidden;text-overflow:ellipsis;white-space:nowrap">Cut short, yet whole in its title</p>',
      '<p style="width:120px">Plain words that wrap inside their own paragraph</p>',
      '<h1 style="position:absolute;width:1px;height:1px;margin:-1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap">A heading for screen readers only</h1>',
      '<div role="img" aria-label="An engraved label drawn in full"><svg width="90" height="20"><text y="15">An engraved…</text></svg></div>',
      '<h1 style="position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap">A heading for screen readers only</h1>',
    ].join(''),
  );
  const overflows = await page.evaluate(findOverflows, true);
  expect(overflows.map((overflow) => overflow.text)).toEqual([
    'An engraved label drawn in full',
    'A label far too long for its button',
    'Wrapped words that run past the clipped height',
  ]);
});

test('the overlap check sees texts drawn over one another, and takes an arc label and relief layers as one text', async ({ page }) => {
  // Seventeen letters over 170 degrees, as the profile switch sets its label.
  const arc = [...'PROFIL HINZUFÜGEN'].map((letter, index) => `<span style="position:absolute;left:32px;top:32px;width:13px;height:13px;font-size:8px;transform:rotate(${index * 10 - 85}deg) translateY(-33px)">${letter}</span>`);
  await page.setContent(
    [
      '<div id="root" style="position:relative;font-size:16px">',
      '<span style="position:absolute;left:0;top:100px">Overlapping</span><span style="position:absolute;left:20px;top:102px">Words</span>',
      '<span style="position:absolute;left:0;top:160px">Relief</span><span style="position:absolute;left:1px;top:161px">Relief</span>',
      `<button style="position:absolute;left:200px;top:0;width:78px;height:78px">${arc.join('')}</button>`,
      '</div>',
    ].join(''),
  );
  expect(await page.evaluate(findTextOverlaps, '#root')).toEqual(['"Overlapping" over "Words"']);
});
