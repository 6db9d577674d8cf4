// One sign-in per device, in Chromium against the stand-in: every page of the app follows a
// sign-out, a change of learner or an account deletion made in another page at once. A page
// hidden behind the main window (the capture panel) stops acting for the learner who left and
// drops what it showed of them; a 401 that a refresh does not cure is one request's failure,
// not the end of the session.
import { expect, test, type BrowserContext, type Page, type Route } from '@playwright/test';
import { capturePanel, lookUp, openCapturePanel, saveLookedUpWord } from './fixtures/capture-panel';
import { addFakeDesktopHost, emitHostEvent } from './fixtures/desktop-host-page';
import { SERVICE_URL, storeSession } from './fixtures/session';
import {
  freshWord,
  leaveQueuedOnce,
  newLearner,
  queuedFor,
  queuedWords,
  savedLemmas,
  signedInOnce,
  signInThroughApp,
  signOutOnProfile,
  type Learner,
  type SignOutAnswer,
} from './fixtures/two-learners';

function learnerOfBearer(header: string | undefined): string | null {
  const token = header?.startsWith('Bearer ') ? header.slice('Bearer '.length) : null;
  const payload = token?.split('.')[1];
  if (!payload) return null;
  try {
    const claims = JSON.parse(Buffer.from(payload, 'base64url').toString('utf8')) as { sub?: unknown };
    return typeof claims.sub === 'string' ? claims.sub : null;
  } catch {
    return null;
  }
}

/** Records, from `start()` on, every request to the service that any page of the context sends under the learner's token. */
function requestsUnder(context: BrowserContext, learner: Learner) {
  const seen: string[] = [];
  let recording = false;
  context.on('request', (request) => {
    if (recording && learnerOfBearer(request.headers().authorization) === learner.id) seen.push(`${request.method()} ${request.url()}`);
  });
  return {
    start: () => {
      recording = true;
    },
    seen: () => [...seen],
  };
}

/** Runs the pages' clock a minute on, a few seconds at a time, so every retry a page holds comes due. */
async function aMinuteLater(page: Page): Promise<void> {
  for (let step = 0; step < 12; step += 1) await page.clock.fastForward(5_000);
}

test.describe('every page follows the device\'s sign-in', () => {
  // Two sign-ins through the provider's pages, a look-up and a minute of the pages' clock.
  test.describe.configure({ timeout: 10 * 60_000 });

  // Signing out at once, or choosing to wait for the unsent word and then cutting the wait short.
  const signOuts: Array<{ how: string; answers: SignOutAnswer[] }> = [
    { how: '"Sign out now"', answers: [true, 'Sign out now'] },
    { how: '"Wait", then "Sign out now" during the wait', answers: [true, 'Wait', 'Sign out now'] },
  ];
  for (const { how, answers } of signOuts) test(`a learner who signs out in the main window with ${how}: the hidden panel sends nothing of theirs with their token, keeps their word for them and shows nothing of theirs`, async ({ context }) => {
    const [ada, bo] = await Promise.all([newLearner('ada'), newLearner('bo')]);
    const adasWord = freshWord();
    const bosWord = freshWord();
    await leaveQueuedOnce(context, queuedWords(bo, [bosWord]));
    await signedInOnce(context, ada);
    await context.clock.install();

    // Ada saves a word in the panel while the service cannot take it: it waits on the device.
    await context.route('**/v1/vocabularies', (route) => route.abort('internetdisconnected'));
    const panelPage = await context.newPage();
    const adasText = `The ${adasWord} waited by the door.`;
    await openCapturePanel(panelPage, adasText);
    await lookUp(panelPage, adasWord);
    await saveLookedUpWord(panelPage);
    await expect(capturePanel(panelPage).getByRole('button', { name: /PENDING SYNC/ })).toBeVisible();
    expect(await queuedFor(panelPage, ada)).toEqual([adasWord]);

    // In the main window Ada signs out at once, and Bo signs in.
    const main = await context.newPage();
    await main.goto('/');
    await expect(main.getByTestId('protected-shell')).toBeVisible();
    const adasRequests = requestsUnder(context, ada);
    // While the learner waits, the main window's send of the word stays unanswered; once the wait
    // is cut short it fails. (The panel's own tries still fail at once.)
    const held: Route[] = [];
    await main.route('**/v1/vocabularies', (route) => void held.push(route));
    const asked = await signOutOnProfile(main, answers);
    adasRequests.start();
    expect(asked[0]).toContain("1 item of your work hasn't reached Quillo yet.");
    expect(asked, 'every question the sign-out asked had its answer').toHaveLength(answers.length);
    await main.unroute('**/v1/vocabularies');
    for (const route of held.splice(0)) await route.abort('internetdisconnected').catch(() => undefined);

    // The panel drops Ada's text and her save's state without waiting for the next capture.
    await expect(panelPage.getByText(adasWord)).toHaveCount(0);
    await expect(panelPage.getByText(/PENDING SYNC/)).toHaveCount(0);

    await signInThroughApp(main, bo.email);
    // The service is back, and a minute goes by on every page, the hidden panel included.
    await context.unroute('**/v1/vocabularies');
    await panelPage.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await aMinuteLater(panelPage);

    // Bo's own word went out (the pages replay for him now), and nothing of Ada's did.
    await expect.poll(() => savedLemmas(bo)).toContain(bosWord);
    await emitHostEvent(panelPage, 'clipboard-capture', { text: 'Bo reads another line.', sourceUrl: null });
    await expect(capturePanel(panelPage).getByRole('button', { name: 'another', exact: true })).toBeVisible();
    await expect(panelPage.getByText(/PENDING SYNC/)).toHaveCount(0);
    expect(adasRequests.seen()).toEqual([]);
    expect(await savedLemmas(ada)).not.toContain(adasWord);
    expect(await savedLemmas(bo)).not.toContain(adasWord);
    expect(await queuedFor(panelPage, ada)).toEqual([adasWord]);
  });

  test('deleting the account drops its queued words and signs every page out; nothing is sent with its token afterwards', async ({ context }) => {
    const ada = await newLearner('ada');
    const words = [freshWord(), freshWord(), freshWord()];
    await leaveQueuedOnce(context, queuedWords(ada, words));
    await signedInOnce(context, ada);
    // The saves cannot reach the service until the account is gone.
    await context.route('**/v1/vocabularies', (route) => route.abort('internetdisconnected'));
    const [main, other] = [await context.newPage(), await context.newPage()];
    for (const page of [main, other]) {
      await page.goto('/');
      await expect(page.getByTestId('protected-shell')).toBeVisible();
    }
    await expect.poll(async () => (await queuedFor(main, ada)).sort()).toEqual([...words].sort());

    const adasRequests = requestsUnder(context, ada);
    main.on('dialog', (dialog) => void dialog.accept());
    await main.goto('/(protected)/profile');
    await main.getByTestId('card-account').click();
    await main.getByRole('button', { name: 'Permanently Delete' }).click();
    await expect(main).toHaveURL(/\/login$/);
    adasRequests.start();
    await expect(other).toHaveURL(/\/login$/);

    await expect.poll(() => queuedFor(main, ada)).toEqual([]);
    await context.unroute('**/v1/vocabularies');
    for (const page of [main, other]) await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await expect(other.getByRole('button', { name: 'CONTINUE WITH QUILLO' })).toBeVisible();
    expect(adasRequests.seen().filter((request) => request.includes('/v1/vocabularies'))).toEqual([]);
  });
});

test.describe('a 401 that a refresh does not cure', () => {
  test('is the failure of that one read, told as such while the learner stays signed in, and the screen comes back by itself', async ({ context, page }) => {
    const ada = await newLearner('ada');
    await storeSession(context, ada.tokens);
    const refused = `${SERVICE_URL}/v1/user-vocabularies**`;
    await context.route(refused, (route) =>
      route.fulfill({
        status: 401,
        contentType: 'application/json',
        body: JSON.stringify({ error: { errorCode: 'common.unauthorized', params: {}, message: 'The access token is missing, invalid or expired.', code: 401 } }),
      }),
    );
    await addFakeDesktopHost(page);
    await page.goto('/vocabularys');
    await expect(page.getByRole('alert').filter({ hasText: 'Something went wrong. Please try again.' }).first()).toBeVisible();
    await expect(page.getByText('Your session has ended')).toHaveCount(0);
    await expect(page.getByTestId('protected-shell')).toBeVisible();

    await context.unroute(refused);
    await expect(page.getByRole('alert')).toHaveCount(0);
    await expect(page.getByTestId('protected-shell')).toBeVisible();
  });
});

test.describe('the next sign-in after a sign-out', () => {
  test("asks who is signing in, though the provider still holds the last learner's session", async ({ context, page }) => {
    const [ada, bo] = await Promise.all([newLearner('ada'), newLearner('bo')]);
    await page.goto('/login');
    await signInThroughApp(page, ada.email);
    // The provider's page that would end Ada's session there never loads: the provider keeps it.
    await context.route(/\/protocol\/openid-connect\/logout\?/, () => undefined);

    await signOutOnProfile(page, [true]);
    await signInThroughApp(page, bo.email);
    const signedIn = await page.evaluate(() => localStorage.getItem('quillo_access_token'));
    expect(learnerOfBearer(`Bearer ${signedIn ?? ''}`)).toBe(bo.id);
  });
});
