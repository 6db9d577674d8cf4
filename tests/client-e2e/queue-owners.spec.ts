// Two learners on one device in Chromium against the stand-in: the words one learner left queued
// are replayed only into their own account, even when they sign out while the replay runs and
// the next learner signs in, in the main window and in the capture panel alike. A learner who
// signs out with words unsent may wait for them, and sees the wait; closing that question
// changes nothing.
import { expect, test, type BrowserContext, type Page, type Route } from '@playwright/test';
import { capturePanel, lookUp, openCapturePanel, saveLookedUpWord } from './fixtures/capture-panel';
import { emitHostEvent } from './fixtures/desktop-host-page';
import {
  freshWord,
  holdSaveOf,
  leaveQueuedOnce,
  newLearner,
  pageQuestion,
  pressSignOut,
  queuedFor,
  queuedWords,
  savedLemmas,
  signedInOnce,
  signInThroughApp,
  signOutOnProfile,
  type Learner,
} from './fixtures/two-learners';

/** Only the learner's own words among `lemmas` are in their account, each once. */
async function expectStoredOnce(learner: Learner, lemmas: string[]): Promise<void> {
  const saved = await savedLemmas(learner);
  for (const lemma of lemmas) expect(saved.filter((candidate) => candidate === lemma), lemma).toHaveLength(1);
}

async function theirsAmong(learner: Learner, lemmas: string[]): Promise<string[]> {
  return (await savedLemmas(learner)).filter((lemma) => lemmas.includes(lemma));
}

/**
 * Once Bo's own queued word is in his account (so the replay of Ada's has ended), none of Ada's
 * words are there, and all of hers still wait on the device.
 */
async function expectKeptForAda(page: Page, ada: Learner, bo: Learner, adasWords: string[], bosWord: string): Promise<void> {
  await expect.poll(() => savedLemmas(bo)).toContain(bosWord);
  expect(await theirsAmong(bo, adasWords)).toEqual([]);
  expect((await queuedFor(page, ada)).sort()).toEqual([...adasWords].sort());
}

/** Bo signs out and Ada signs in again on `page`: her words are stored for her, once each, and never for Bo. */
async function adaComesBack(page: Page, ada: Learner, bo: Learner, adasWords: string[]): Promise<void> {
  await signOutOnProfile(page, [true]);
  await signInThroughApp(page, ada.email);
  await expect.poll(() => queuedFor(page, ada)).toEqual([]);
  await expectStoredOnce(ada, adasWords);
  expect(await theirsAmong(bo, adasWords)).toEqual([]);
}

test.describe('queued work of two learners on one device', () => {
  // Four sign-ins through the provider's pages and two replays: long on a busy machine.
  test.describe.configure({ timeout: 10 * 60_000 });

  test('signed out mid-replay in the main window, none of the words go to the next learner, and all go once when their learner is back', async ({ context, page }) => {
    const [ada, bo] = await Promise.all([newLearner('ada'), newLearner('bo')]);
    const adasWords = Array.from({ length: 6 }, freshWord);
    const bosWord = freshWord();
    await leaveQueuedOnce(context, [...queuedWords(ada, adasWords), ...queuedWords(bo, [bosWord])]);
    const hold = await holdSaveOf(page, adasWords[0] ?? '');

    await page.goto('/');
    await signInThroughApp(page, ada.email);
    await hold.reached;
    const asked = await signOutOnProfile(page, [true, 'Sign out now']);
    expect(asked[0]).toContain("6 items of your work haven't reached Quillo yet. They stay on this device for you and are sent when you sign in again.");
    expect(asked[1]).toContain('Wait until all 6 are sent, then sign out?');

    await signInThroughApp(page, bo.email);
    await hold.letGo();
    await expectKeptForAda(page, ada, bo, adasWords, bosWord);
    await adaComesBack(page, ada, bo, adasWords);
  });

  test('the capture panel replaying one learner\'s saves sends none of them for the next learner whose capture it takes', async ({ context }) => {
    const [ada, bo] = await Promise.all([newLearner('ada'), newLearner('bo')]);
    const adasWords = [freshWord(), freshWord()];
    const bosWord = freshWord();
    await leaveQueuedOnce(context, queuedWords(bo, [bosWord]));
    await signedInOnce(context, ada);

    // Ada saves two words in the panel while the service cannot be reached: both wait on the device.
    const panelPage = await context.newPage();
    await panelPage.route('**/v1/vocabularies', (route) => route.abort('internetdisconnected'));
    for (const [index, word] of adasWords.entries()) {
      const text = `The ${word} waited by the door.`;
      if (index === 0) await openCapturePanel(panelPage, text);
      else await emitHostEvent(panelPage, 'clipboard-capture', { text, sourceUrl: null });
      await lookUp(panelPage, word);
      await saveLookedUpWord(panelPage);
      await expect(capturePanel(panelPage).getByRole('button', { name: /PENDING SYNC/ })).toBeVisible();
    }
    expect((await queuedFor(panelPage, ada)).sort()).toEqual([...adasWords].sort());

    // The service is back, and the panel's replay of Ada's first word is held on its way.
    await panelPage.unroute('**/v1/vocabularies');
    const hold = await holdSaveOf(panelPage, adasWords[0] ?? '');
    await panelPage.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await hold.reached;

    // In the main window Ada signs out and Bo signs in; Bo's next capture reaches the panel.
    const main = await context.newPage();
    await main.goto('/');
    await expect(main.getByTestId('protected-shell')).toBeVisible();
    const asked = await signOutOnProfile(main, [true, 'Sign out now']);
    expect(asked[0]).toContain("2 items of your work haven't reached Quillo yet.");
    await signInThroughApp(main, bo.email);
    await emitHostEvent(panelPage, 'clipboard-capture', { text: 'Bo reads another line.', sourceUrl: null });
    await expect(capturePanel(panelPage).getByRole('button', { name: 'another', exact: true })).toBeVisible();
    await hold.letGo();
    await expectKeptForAda(panelPage, ada, bo, adasWords, bosWord);
    await adaComesBack(main, ada, bo, adasWords);
  });
});

/** How long a step may take before it counts as hung (the suite's limit for a wait). */
const HANG_MS = 60_000;

/** Holds every word save the page sends until `release`; answers how many wait. */
async function holdEverySave(page: Page) {
  const held: Route[] = [];
  let released = false;
  await page.route('**/v1/vocabularies', async (route) => {
    if (released || route.request().method() !== 'POST') await route.continue();
    else held.push(route);
  });
  return {
    held: () => held.length,
    release: async () => {
      released = true;
      for (const route of held.splice(0)) await route.continue().catch(() => undefined);
    },
  };
}

/** A learner signed in on `page` with two words left unsent on the device. */
async function withTwoUnsent(context: BrowserContext): Promise<{ ada: Learner; words: string[] }> {
  const ada = await newLearner('ada');
  const words = [freshWord(), freshWord()];
  await leaveQueuedOnce(context, queuedWords(ada, words));
  await signedInOnce(context, ada);
  return { ada, words };
}

test.describe('signing out with unsent words', () => {
  // Each sign-out control shows the wait where the learner pressed it.
  const controls = [
    {
      where: 'the identity panel',
      phone: false,
      press: pressSignOut,
      control: (page: Page) => page.getByTestId('tablet-sign-out'),
      shows: 'SENDING 2 ITEMS…',
    },
    {
      where: 'the account sheet',
      phone: false,
      press: async (page: Page) => {
        await page.getByTestId('side-rail').getByRole('tab', { name: 'Profile' }).click();
        await page.getByTestId('card-account').click();
        await page.getByTestId('account-action-signOut').click();
      },
      control: (page: Page) => page.getByTestId('account-action-signOut'),
      shows: 'Sending 2 items before signing out…',
    },
    {
      where: 'the phone header',
      phone: true,
      press: async (page: Page) => {
        await page.getByTestId('tab-bar').getByRole('tab', { name: 'Profile' }).click();
        await page.getByTestId('phone-sign-out').click();
      },
      control: (page: Page) => page.getByTestId('phone-sign-out'),
      shows: 'Sending 2 items…',
    },
  ];

  for (const { where, phone, press, control, shows } of controls) {
    test(`"Wait" shows in ${where} that the words are being sent, and signs out once they are stored`, async ({ context, page }) => {
      const { ada, words } = await withTwoUnsent(context);
      const hold = await holdEverySave(page);
      if (phone) await page.setViewportSize({ width: 390, height: 844 });
      await page.goto('/');
      await expect(page.getByTestId('protected-shell')).toBeVisible();
      // The page's own replay has sent the first word and waits for its answer.
      await expect.poll(() => hold.held()).toBe(1);

      page.once('dialog', (dialog) => void dialog.accept());
      await press(page);
      await expect(pageQuestion(page)).toContainText('Wait until all 2 are sent, then sign out?');
      await pageQuestion(page).getByRole('button', { name: 'Wait', exact: true }).click();

      await expect(control(page)).toContainText(shows);
      await expect(control(page)).toHaveAttribute('aria-busy', 'true');
      await expect(control(page)).toBeDisabled();
      await expect(page.getByRole('status').filter({ hasText: 'Sending 2 items before signing out…' })).toBeAttached();
      expect(await theirsAmong(ada, words)).toEqual([]);

      await hold.release();
      await expect(page).toHaveURL(/\/login$/);
      await expectStoredOnce(ada, words);
      expect(await queuedFor(page, ada)).toEqual([]);
    });
  }

  /** The learner chose "Wait" while the page's own replay holds the queue, its first word sent and unanswered. */
  async function waiting(context: BrowserContext, page: Page) {
    const unsent = await withTwoUnsent(context);
    const hold = await holdEverySave(page);
    await page.goto('/');
    await expect(page.getByTestId('protected-shell')).toBeVisible();
    await expect.poll(() => hold.held()).toBe(1);
    page.once('dialog', (dialog) => void dialog.accept());
    await pressSignOut(page);
    await pageQuestion(page).getByRole('button', { name: 'Wait', exact: true }).click();
    await expect(pageQuestion(page)).toContainText('Sending 2 items before signing out…');
    await expect(page.getByTestId('tablet-sign-out')).toHaveAttribute('aria-busy', 'true');
    return { ...unsent, hold };
  }

  const cancels: Array<[string, (page: Page) => Promise<void>]> = [
    ['its Cancel button', (page) => pageQuestion(page).getByRole('button', { name: 'Cancel', exact: true }).click()],
    ['Escape', (page) => page.keyboard.press('Escape')],
  ];
  for (const [how, cancel] of cancels) {
    test(`the wait ended with ${how} leaves the learner signed in, and the words go out later`, async ({ context, page }) => {
      const { ada, words, hold } = await waiting(context, page);
      await cancel(page);
      await expect(pageQuestion(page)).toHaveCount(0);
      await expect(page.getByTestId('tablet-sign-out')).not.toHaveAttribute('aria-busy', 'true');
      await expect(page.getByTestId('tablet-sign-out')).toBeEnabled();
      await expect(page.getByTestId('profile-screen')).toBeVisible();
      expect((await queuedFor(page, ada)).sort()).toEqual([...words].sort());

      // Still signed in: the page's own replay stores them once the service answers.
      await hold.release();
      await expect.poll(() => queuedFor(page, ada)).toEqual([]);
      await expectStoredOnce(ada, words);
      await expect(page.getByTestId('profile-screen')).toBeVisible();
    });
  }

  test('"Sign out now" during the wait signs out at once, and the words stay on the device for the learner', async ({ context, page }) => {
    const { ada, words, hold } = await waiting(context, page);
    await pageQuestion(page).getByRole('button', { name: 'Sign out now', exact: true }).click();
    await expect(page).toHaveURL(/\/login$/);
    await expect(pageQuestion(page)).toHaveCount(0);
    expect((await queuedFor(page, ada)).sort()).toEqual([...words].sort());
    await hold.release();
    expect(await theirsAmong(ada, words)).toEqual([]);
  });

  test('Escape on the wait question leaves the learner signed in, with the words still queued', async ({ context, page }) => {
    const { ada, words } = await withTwoUnsent(context);
    await page.route('**/v1/vocabularies', (route) => route.abort('internetdisconnected'));
    await page.goto('/');
    await expect(page.getByTestId('protected-shell')).toBeVisible();

    page.once('dialog', (dialog) => void dialog.accept());
    await pressSignOut(page);
    await expect(pageQuestion(page)).toContainText('Wait until all 2 are sent, then sign out?');
    await page.keyboard.press('Escape');
    await expect(pageQuestion(page)).toHaveCount(0);

    // The question has ended and nothing happened: a second press asks afresh from the start,
    // on the profile still shown. (A sign-out would have taken the button away, or ignored the
    // press while it ran: the question would never come.)
    // The prompt holds the page until answered: it is dismissed as it comes.
    const askedAgain = page.waitForEvent('dialog', { predicate: (dialog) => (void dialog.dismiss(), true), timeout: HANG_MS });
    await page.getByRole('button', { name: 'SIGN OUT' }).click({ timeout: HANG_MS });
    expect((await askedAgain).message()).toContain("2 items of your work haven't reached Quillo yet.");
    await expect(page.getByTestId('profile-screen')).toBeVisible();
    expect((await queuedFor(page, ada)).sort()).toEqual([...words].sort());
    expect(await theirsAmong(ada, words)).toEqual([]);
  });
});
