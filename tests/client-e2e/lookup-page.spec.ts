// The lookup page: the capture route in a browser tab, where no desktop window holds it. Its
// result rises into place and comes to rest, a result the selection no longer matches is drawn
// faint, and the save button breathes while a finished analysis waits to be saved.
import { expect, test } from '@playwright/test';
import { login } from '../../dev-service/test/support/login';
import { AT_REST, restState } from './fixtures/rest-state';
import { ISSUER, storeSession } from './fixtures/session';

const TEXT = 'A persistent rumour spread quickly.';

const runningAnimations = (element: Element) => element.getAnimations().filter((animation) => animation.playState === 'running').length;

test('a looked-up result comes to rest, fades while the selection no longer matches it, and its save breathes', async ({ page, context }) => {
  await storeSession(context, await login({ issuer: ISSUER, email: 'ada@quillo.test', password: 'quillo-test' }));
  await page.goto(`/capture?${new URLSearchParams({ text: TEXT }).toString()}`);
  const lookupPage = page.getByTestId('lookup-page');
  await lookupPage.getByRole('button', { name: 'LOOK UP' }).click();

  const result = lookupPage.getByTestId('lookup-result');
  const save = result.getByRole('button', { name: 'SAVE TO QUILLO' });
  await expect(save).toBeEnabled();
  await expect.poll(() => restState(result)).toEqual(AT_REST);
  await expect.poll(() => save.evaluate(runningAnimations)).toBe(1);

  const opacity = () => result.evaluate((element) => getComputedStyle(element).opacity);
  await lookupPage.getByRole('button', { name: 'rumour', exact: true }).click();
  await expect.poll(opacity).toBe('0.45');
  await expect(save).toBeHidden();
  await lookupPage.getByRole('button', { name: 'rumour', exact: true }).click();
  await expect.poll(opacity).toBe('1');
  await expect(save).toBeVisible();
});
