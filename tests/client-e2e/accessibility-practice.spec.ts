// Every exercise kind checked with axe-core and the unnamed-control check in English and German,
// unanswered and again with its verdict shown, then the result, the mistakes review and a duel's
// result. Each kind runs as a session of its own, whose completion is held back so the verdict
// stays on screen while it is checked.
import { expect, test, type Page } from '@playwright/test';
import { callService } from '../../dev-service/test/support/call';
import { desktopPage, findings, newPracticeSession, openScreen, type Finding } from './fixtures/accessibility';
import { newLearner } from './fixtures/board-learner';
import { installFakeSpeech } from './fixtures/fake-speech';
import { ALL_TYPES, answerItem } from './fixtures/practice-answers';
import { SERVICE_URL, storeSession } from './fixtures/session';

const LANGUAGES = ['en', 'de'] as const;
// The runner's own buttons around every exercise, named in the interface language.
const RUNNER_BUTTONS = {
  en: ['Back to practices', 'Speak', 'Report'],
  de: ['Zurück zu den Übungen', 'Vorlesen', 'Melden'],
} as const;
// The crossword is drawn as a card that offers to skip it.
const KINDS = [...ALL_TYPES, 'Puzzle'];
const GROUPS = 3;
const KIND_GROUPS = Array.from({ length: GROUPS }, (_, group) => KINDS.filter((_, index) => index % GROUPS === group));

/** Holds the next session completion until `release`: the last answer's verdict stays on screen meanwhile. */
async function holdCompletion(page: Page): Promise<{ held: Promise<void>; release: () => void }> {
  let arrived = () => {};
  let release = () => {};
  const held = new Promise<void>((resolve) => (arrived = resolve));
  const released = new Promise<void>((resolve) => (release = resolve));
  await page.route(
    '**/v1/exercises/sessions/*/complete',
    async (route) => {
      arrived();
      await released;
      await route.continue();
    },
    { times: 1 },
  );
  return { held, release };
}

/** Answers the kind on screen: wrongly where it can be, so the verdict shows the right answer too. */
async function answer(page: Page, kind: string): Promise<void> {
  if (kind === 'Puzzle') await page.getByTestId('exercise-area').getByRole('button').last().click();
  else await answerItem(page, kind, false);
}

test.describe('accessibility of practice', () => {
  // Axe runs twice for each kind: on a machine busy with other suites that takes minutes. The limit catches a hang.
  test.describe.configure({ mode: 'parallel', timeout: 20 * 60_000 });

  for (const language of LANGUAGES) {
    test.describe(language, () => {
      // A new learner's stored language follows the system's, so the browser's locale decides it.
      test.use({ locale: language });

      for (const [group, kinds] of KIND_GROUPS.entries()) {
        test(`exercise kinds ${group + 1} of ${GROUPS} in ${language}`, async ({ context }) => {
          const page = await desktopPage(context);
          // With a voice to read the item, the runner offers its speak button too.
          await page.addInitScript(installFakeSpeech);
          const learner = await newLearner();
          await storeSession(context, learner.tokens, language);
          const found: Finding[] = [];
          for (const kind of kinds) {
            const session = await newPracticeSession(learner.email, [kind]);
            const completion = await holdCompletion(page);
            await openScreen(page, `/practice/${encodeURIComponent(session)}`, '[data-testid="runner-position"]');
            for (const name of RUNNER_BUTTONS[language]) await expect(page.getByRole('button', { name, exact: true })).toBeVisible();
            found.push(...(await findings(page, kind)));
            await answer(page, kind);
            await completion.held;
            found.push(...(await findings(page, `${kind} answered`)));
            completion.release();
            await expect(page.getByTestId('result-screen')).toBeVisible();
          }
          expect(found).toEqual([]);
        });
      }

      test(`results, mistakes and a duel's result in ${language}`, async ({ context }) => {
        const page = await desktopPage(context);
        const learner = await newLearner();
        await storeSession(context, learner.tokens, language);
        const found: Finding[] = [];

        await test.step('a run with a mistake', async () => {
          const session = await newPracticeSession(learner.email, ['MultipleChoice', 'Matching']);
          await openScreen(page, `/practice/${encodeURIComponent(session)}`, '[data-testid="runner-position"]');
          await answerItem(page, 'MultipleChoice', false);
          await expect(page.getByTestId('runner-position')).toHaveText('2 / 2');
          await answerItem(page, 'Matching', true);
          // The score as the interface language writes a per cent ("50%", "50 %").
          await expect(page.getByTestId('result-score')).toHaveText(new Intl.NumberFormat(language, { style: 'percent' }).format(0.5));
          found.push(...(await findings(page, 'result')));
          await page.getByTestId('round-action-mistakes').click();
          await expect(page.getByTestId('mistake-card')).toHaveCount(1);
          found.push(...(await findings(page, 'mistakes')));
          // Opened again later, the result is drawn from what the service stored.
          await openScreen(page, `/practice/${encodeURIComponent(session)}`, '[data-testid="result-score"]');
          found.push(...(await findings(page, 'stored result')));
        });

        await test.step('a perfect run', async () => {
          const session = await newPracticeSession(learner.email, ['Matching']);
          await openScreen(page, `/practice/${encodeURIComponent(session)}`, '[data-testid="runner-position"]');
          await answerItem(page, 'Matching', true);
          await expect(page.getByTestId('result-score')).toHaveText(new Intl.NumberFormat(language, { style: 'percent' }).format(1));
          found.push(...(await findings(page, 'perfect result')));
        });

        await test.step("a duel's result", async () => {
          const session = await newPracticeSession(learner.email, ['Flashcard', 'MultipleChoice'], 'Completed');
          const sent = await callService(SERVICE_URL, 'POST', '/v1/challenges', { sourceExerciseSessionId: session, displayName: 'Ada' }, learner.tokens.access_token);
          const token = (sent.json as { data: { token: string } }).data.token;
          await callService(SERVICE_URL, 'POST', `/dev/practice/challenges/${token}/opponents`, { displayName: 'Bo', score: 50 });
          await openScreen(page, `/practice/${encodeURIComponent(session)}`, '[data-testid="duel-score"]');
          await expect(page.getByTestId('duel-outcome')).toBeVisible();
          found.push(...(await findings(page, 'duel result')));
        });
        expect(found).toEqual([]);
      });
    });
  }
});
