import { expect, test, type Page } from '@playwright/test';

const THEMES = [
  { palette: 'americana', mode: 'light' },
  { palette: 'americana', mode: 'dark' },
  { palette: 'palladian', mode: 'light' },
  { palette: 'palladian', mode: 'dark' },
] as const;

async function openGallery(page: Page, palette: string, mode: string) {
  await page.goto(`/dev/gallery.html?palette=${palette}&mode=${mode}`);
  await expect(page.getByTestId('gallery')).toBeVisible();
  await page.evaluate(() => document.fonts.ready);
}

for (const { palette, mode } of THEMES) {
  test(`gallery looks as recorded: ${palette} ${mode}`, async ({ page }) => {
    await openGallery(page, palette, mode);
    // Let the badge's pop-in spring settle before comparing.
    await page.waitForTimeout(800);
    await expect(page).toHaveScreenshot(`gallery-${palette}-${mode}.png`, { fullPage: true, timeout: 120_000 });
  });
}

test('engraved text shows "&" and "<" literally', async ({ page }) => {
  await openGallery(page, 'americana', 'dark');
  await expect(page.locator('svg text', { hasText: 'Tom & <Jerry>' })).toHaveCount(1);
  await expect(page.locator('svg text', { hasText: 'Tom & <Jerry>' })).toHaveText('Tom & <Jerry>');
});

test('a proportional engraved label is sized by measuring its font', async ({ page }) => {
  await openGallery(page, 'americana', 'dark');
  const label = page.getByRole('img', { name: 'Inter, measured on a canvas' });
  const width = Number(await label.locator('svg').getAttribute('width'));
  const drawn = await label.locator('text').evaluate((text) => (text as SVGTextElement).getBBox().width);
  // The measured width, not the rough 0.55 em per character estimate, and close to what the browser draws.
  expect(Math.abs(width - drawn)).toBeLessThan(6);
});

test('every engraved picture uses its own filter', async ({ page }) => {
  await openGallery(page, 'americana', 'light');
  const report = await page.evaluate(() => {
    const ids = [...document.querySelectorAll('filter')].map((f) => f.id);
    const unresolved = [...document.querySelectorAll('svg [filter]')].filter((element) => {
      const id = element.getAttribute('filter')?.match(/^url\(#(.+)\)$/)?.[1];
      return !id || element.closest('svg')?.querySelector(`filter[id="${id}"]`) === null;
    }).length;
    return { total: ids.length, distinct: new Set(ids).size, unresolved };
  });
  expect(report.total).toBeGreaterThan(10);
  expect(report.distinct).toBe(report.total);
  expect(report.unresolved).toBe(0);
});

test('the practice-time track reports 24:00 at its far right', async ({ page }) => {
  await openGallery(page, 'americana', 'dark');
  const track = page.getByTestId('time-track');
  await expect(page.getByTestId('time-value')).toHaveText('07:30');
  await track.scrollIntoViewIfNeeded();
  await track.hover({ position: { x: 5, y: 22 } });
  const box = await track.boundingBox();
  if (!box) throw new Error('the track has no box');
  await page.mouse.down();
  await page.mouse.move(box.x + box.width + 40, box.y + box.height / 2, { steps: 5 });
  await page.mouse.up();
  await expect(page.getByTestId('time-value')).toHaveText('24:00');
});

test('the bottom sheet opens over the page and closes on its backdrop', async ({ page }) => {
  await openGallery(page, 'palladian', 'dark');
  await page.getByRole('button', { name: 'Sheet' }).click();
  await expect(page.getByTestId('bottom-sheet')).toHaveAttribute('data-open', 'true');
  await expect(page.getByText('REPORTED WORD')).toBeVisible();
  await page.getByTestId('bottom-sheet-backdrop').click({ position: { x: 20, y: 20 } });
  await expect(page.getByTestId('bottom-sheet')).toHaveAttribute('data-open', 'false');
});

test('the sheet closes when its handle is dragged down', async ({ page }) => {
  await openGallery(page, 'americana', 'light');
  await page.getByRole('button', { name: 'Sheet' }).click();
  const handle = page.getByTestId('bottom-sheet-handle');
  await expect(page.getByTestId('bottom-sheet')).toHaveAttribute('data-open', 'true');
  await page.waitForTimeout(500);
  const box = await handle.boundingBox();
  if (!box) throw new Error('the handle has no box');
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 2, box.y + 450, { steps: 12 });
  await page.mouse.up();
  await expect(page.getByTestId('bottom-sheet')).toHaveAttribute('data-open', 'false');
});

test('the drawer closes after a long swipe and stays after a short one', async ({ page }) => {
  await openGallery(page, 'americana', 'dark');
  await page.getByRole('button', { name: 'Drawer' }).click();
  const panel = page.getByRole('dialog');
  await expect(panel).toBeVisible();
  await page.waitForTimeout(500);
  const width = page.viewportSize()?.width ?? 816;
  const swipe = async (distance: number) => {
    const box = await panel.boundingBox();
    if (!box) throw new Error('the drawer has no box');
    const y = box.y + 200;
    await page.mouse.move(box.x + 40, y);
    await page.mouse.down();
    await page.mouse.move(box.x + 40 + distance, y, { steps: 10 });
    await page.mouse.up();
  };
  await swipe(0.15 * width);
  await page.waitForTimeout(600);
  await expect(panel).toBeVisible();
  await swipe(0.25 * width);
  await expect(panel).toBeHidden();
});
