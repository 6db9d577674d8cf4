import { mkdirSync } from 'node:fs';
import { expect, test } from '@playwright/test';
import { newLearner } from './fixtures/board-learner';
import { storeSession } from './fixtures/session';

const DIR = process.env.SHOTS ?? '/tmp/h67b/shots';
for (const language of ['en', 'de']) {
  for (const [name, viewport] of [['wide', { width: 1280, height: 800 }], ['phone', { width: 390, height: 844 }]] as const) {
    test(`board ${name} ${language}`, async ({ browser }) => {
      mkdirSync(DIR, { recursive: true });
      const { tokens } = await newLearner({ words: 40, queue: 'ready' });
      const context = await browser.newContext({ viewport, locale: language });
      await storeSession(context, tokens, language);
      const page = await context.newPage();
      await page.goto('/practices');
      await expect(page.getByTestId('phrase-count')).toBeVisible();
      await page.waitForTimeout(800);
      await page.screenshot({ path: `${DIR}/board-${name}-${language}.png` });
      const row = await page.getByTestId('phrasebook-row').boundingBox();
      console.log(name, language, JSON.stringify(row), JSON.stringify(viewport));
    });
  }
}
