import { describe, expect, it } from 'vitest';
import type { OnboardingOptions } from '@/api/account';
import {
  answerStep,
  buildSubmission,
  canContinue,
  declineStep,
  firstMissingStep,
  initialWizardState,
  receiptRows,
  remainingRows,
  shownNativeLanguage,
  toggleLimited,
  withLevel,
  type ReceiptTexts,
  type WizardContext,
  type WizardState,
} from './wizard';

const option = (code: string) => ({ code, labels: { en: code } });
const OPTIONS: OnboardingOptions = {
  nativeLanguages: ['en', 'de', 'tr'].map(option),
  targetLanguages: ['fr', 'en'].map(option),
  proficiencyLevels: ['a1', 'a2', 'b1', 'b2'].map(option),
  belowThresholdLevels: ['a1', 'a2'].map(option),
  purposes: ['business', 'exam', 'reading'].map(option),
  interests: ['law', 'arts', 'sport', 'travel'].map(option),
  maxLearningPurposes: 2,
  maxInterestTopics: 3,
};
const CONTEXT: WizardContext = { options: OPTIONS, interfaceLanguage: 'de', timezone: 'Europe/Berlin' };

/** A state that has answered every required step. */
function answered(patch: Partial<WizardState> = {}): WizardState {
  return {
    ...initialWizardState('de-DE'),
    nativeLanguage: 'tr',
    targetLanguage: 'en',
    purposes: ['reading'],
    level: 'b2',
    ...patch,
  };
}

describe('multi-choice limits', () => {
  it.each([
    ['appends under the maximum', ['a'], 'b', 2, ['a', 'b']],
    ['does nothing at the maximum', ['a', 'b'], 'c', 2, ['a', 'b']],
    ['removes a present code at the maximum', ['a', 'b'], 'a', 2, ['b']],
    ['keeps the learner order', ['c', 'a'], 'b', 3, ['c', 'a', 'b']],
  ])('%s', (_name, list, code, max, expected) => {
    expect(toggleLimited(list, code, max)).toEqual(expected);
  });
});

describe('what each step needs to continue', () => {
  it.each<[string, number, Partial<WizardState>, WizardContext, boolean]>([
    ['no country (a device without a region)', 0, { country: null }, CONTEXT, false],
    ['a country', 0, { country: 'DE' }, CONTEXT, true],
    ['the interface language offered as first language', 1, { nativeLanguage: null }, CONTEXT, true],
    ['English when the interface language is not offered', 1, { nativeLanguage: null }, { ...CONTEXT, interfaceLanguage: 'ja' }, true],
    [
      'nothing when neither is offered',
      1,
      { nativeLanguage: null },
      { ...CONTEXT, interfaceLanguage: 'ja', options: { ...OPTIONS, nativeLanguages: [option('tr')] } },
      false,
    ],
    ['the fallback target language does not count', 2, { targetLanguage: null }, CONTEXT, false],
    ['no purpose', 3, { purposes: [] }, CONTEXT, false],
    ['a level at the threshold', 4, { level: 'b1' }, CONTEXT, true],
    ['a level below it, unacknowledged', 4, { level: 'a2', belowThresholdAcknowledged: false }, CONTEXT, false],
    ['a level below it, acknowledged', 4, { level: 'a2', belowThresholdAcknowledged: true }, CONTEXT, true],
    ['no interests', 5, { interests: [] }, CONTEXT, true],
    ['no rhythm', 6, { dailyGoal: null }, CONTEXT, true],
  ])('%s', (_name, step, patch, context, expected) => {
    expect(canContinue(answered(patch), context, step)).toBe(expected);
  });

  it('shows the interface language, then English, as the first language until one is chosen', () => {
    expect(shownNativeLanguage(answered({ nativeLanguage: null }), CONTEXT)).toBe('de');
    expect(shownNativeLanguage(answered({ nativeLanguage: null }), { ...CONTEXT, interfaceLanguage: 'ja' })).toBe('en');
    expect(shownNativeLanguage(answered({ nativeLanguage: 'tr' }), CONTEXT)).toBe('tr');
  });
});

describe('the below-threshold acknowledgement', () => {
  it('is cleared by a change of level and kept when the same level is pressed again', () => {
    const ticked = { ...withLevel(answered(), 'a1'), belowThresholdAcknowledged: true };
    expect(withLevel(ticked, 'a1').belowThresholdAcknowledged).toBe(true);
    const changed = withLevel(ticked, 'a2');
    expect(changed.belowThresholdAcknowledged).toBe(false);
    expect(canContinue(changed, CONTEXT, 4)).toBe(false);
    expect(buildSubmission(changed, CONTEXT)).not.toHaveProperty('belowThresholdAcknowledged');
    expect(buildSubmission({ ...changed, belowThresholdAcknowledged: true }, CONTEXT).belowThresholdAcknowledged).toBe(true);
  });
});

describe('the submission body', () => {
  it('sends every field in order, the exam text lower-cased even after "exam" was deselected', () => {
    const body = buildSubmission(
      answered({
        purposes: ['reading', 'business'],
        examCode: '  IELTS Academic ',
        level: 'a2',
        belowThresholdAcknowledged: true,
        interests: ['law', 'arts'],
        dailyGoal: 10,
        practiceTime: '07:30',
        palette: 'garnet',
      }),
      CONTEXT,
    );
    expect(JSON.stringify(body)).toBe(
      JSON.stringify({
        country: 'DE',
        nativeLanguage: 'tr',
        targetLanguage: 'en',
        learningPurposes: ['reading', 'business'],
        proficiencyLevel: 'a2',
        leaderboardOptIn: false,
        timezone: 'Europe/Berlin',
        belowThresholdAcknowledged: true,
        interestTopics: ['law', 'arts'],
        examCode: 'ielts academic',
        dailyGoalWords: 10,
        practiceTime: '07:30',
        colorPalette: 'garnet',
      }),
    );
  });

  it.each<[string, Partial<WizardState>, WizardContext, string[]]>([
    ['the minimum', {}, CONTEXT, ['country', 'nativeLanguage', 'targetLanguage', 'learningPurposes', 'proficiencyLevel', 'leaderboardOptIn', 'timezone', 'colorPalette']],
    ['a blank exam text is left out', { examCode: '   ' }, CONTEXT, ['country', 'nativeLanguage', 'targetLanguage', 'learningPurposes', 'proficiencyLevel', 'leaderboardOptIn', 'timezone', 'colorPalette']],
    ['an unknown time zone becomes UTC', {}, { ...CONTEXT, timezone: '' }, ['country', 'nativeLanguage', 'targetLanguage', 'learningPurposes', 'proficiencyLevel', 'leaderboardOptIn', 'timezone', 'colorPalette']],
  ])('%s', (_name, patch, context, keys) => {
    const body = buildSubmission(answered(patch), context);
    expect(Object.keys(body)).toEqual(keys);
    if (context.timezone === '') expect(body.timezone).toBe('UTC');
  });
});

describe('skips', () => {
  const skipInterestsAndRhythm = () => {
    let state = answered({ step: 5, interests: ['law'], dailyGoal: 5, practiceTime: '08:00' });
    state = { ...declineStep(state), step: 6 };
    return { ...declineStep(state), step: 7 };
  };

  it('skipping interests and rhythm keeps their answers but declines both rows and leaves their fields out', () => {
    const state = skipInterestsAndRhythm();
    expect(state).toMatchObject({ interests: ['law'], dailyGoal: 5, practiceTime: '08:00', declined: ['interests', 'rhythm'] });
    const body = buildSubmission(state, CONTEXT);
    for (const field of ['interestTopics', 'dailyGoalWords', 'practiceTime']) expect(body).not.toHaveProperty(field);
    const rows = receiptRows(state, CONTEXT, TEXTS);
    expect(rows.filter((row) => row.isDeclined).map((row) => [row.key, row.value])).toEqual([
      ['interests', null],
      ['rhythm', null],
    ]);
    expect(remainingRows(rows)).toBe(0);
  });

  it('going back and answering a skipped step again brings its earlier answers back', () => {
    let state = { ...skipInterestsAndRhythm(), step: 6 };
    state = answerStep(state, { dailyGoal: 10 });
    expect(state.declined).toEqual(['interests']);
    const body = buildSubmission(state, CONTEXT);
    expect(body).toMatchObject({ dailyGoalWords: 10, practiceTime: '08:00' });
    expect(body).not.toHaveProperty('interestTopics');
    expect(receiptRows(state, CONTEXT, TEXTS).find((row) => row.key === 'rhythm')).toMatchObject({ isDeclined: false, value: expect.stringContaining('08:00') });
  });

  it('skipping the colour step submits the default palette and keeps the chosen one', () => {
    const state = declineStep(answered({ step: 7, palette: 'garnet' }));
    expect(buildSubmission(state, CONTEXT, true).colorPalette).toBe('default');
    expect(state).toMatchObject({ palette: 'garnet', declined: [] });
  });
});

describe('a missing requirement at submission', () => {
  it.each<[string, Partial<WizardState>, number | null]>([
    ['nothing missing', {}, null],
    ['country', { country: null }, 0],
    ['target language (the fallback does not count)', { targetLanguage: null }, 2],
    ['purpose and level: the earlier step first', { purposes: [], level: null }, 3],
    ['level', { level: null }, 4],
  ])('%s', (_name, patch, expected) => {
    expect(firstMissingStep(answered(patch), CONTEXT)).toBe(expected);
  });
});

const TEXTS: ReceiptTexts = {
  countryLabel: (code) => `flag ${code}`,
  languageName: (code) => `lang:${code}`,
  purposeLabel: (code) => `p:${code}`,
  interestLabel: (code) => `i:${code}`,
  words: (count) => `${count} words a day`,
  separator: ' · ',
};

describe('receipt rows', () => {
  it('fills in values in the learner order and counts the rows still open', () => {
    const fresh = initialWizardState(undefined);
    const freshRows = receiptRows(fresh, CONTEXT, TEXTS);
    // The shown first language fills its row before any choice.
    expect(freshRows.map((row) => row.value)).toEqual([null, 'lang:de', null, null, null, null, null]);
    expect(remainingRows(freshRows)).toBe(6);

    const rows = receiptRows(answered({ purposes: ['reading', 'business'], dailyGoal: 3, practiceTime: '21:15', interests: ['sport'] }), CONTEXT, TEXTS);
    expect(Object.fromEntries(rows.map((row) => [row.key, row.value]))).toEqual({
      country: 'flag DE',
      language: 'lang:tr',
      targetLanguage: 'lang:en',
      purpose: 'p:reading · p:business',
      level: 'B2',
      interests: 'i:sport',
      rhythm: '3 words a day · 21:15',
    });
    expect(remainingRows(rows)).toBe(0);
  });
});
