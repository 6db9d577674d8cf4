import { describe, expect, it } from 'vitest';
import { normaliseOnboardingOptions } from './onboardingOptionsShape';

describe('normaliseOnboardingOptions', () => {
  it('turns plain codes and option records alike into option records', () => {
    const options = normaliseOnboardingOptions({
      nativeLanguages: [{ code: 'de', labels: { en: 'German', de: 'Deutsch' } }, 'tr'],
      targetLanguages: ['en', 'fr'],
      proficiencyLevels: [{ code: 'b1', labels: { en: 'B1' } }],
      belowThresholdLevels: ['a1', 'a2'],
      purposes: [{ code: 'exam', labels: null }],
      interests: [],
      maxLearningPurposes: 3,
    });
    expect(options).toEqual({
      nativeLanguages: [
        { code: 'de', labels: { en: 'German', de: 'Deutsch' } },
        { code: 'tr', labels: {} },
      ],
      targetLanguages: [
        { code: 'en', labels: {} },
        { code: 'fr', labels: {} },
      ],
      proficiencyLevels: [{ code: 'b1', labels: { en: 'B1' } }],
      belowThresholdLevels: [
        { code: 'a1', labels: {} },
        { code: 'a2', labels: {} },
      ],
      purposes: [{ code: 'exam', labels: {} }],
      interests: [],
      maxLearningPurposes: 3,
      maxInterestTopics: undefined,
    });
  });

  it.each([
    ['a missing answer', undefined],
    ['lists of the wrong type', { targetLanguages: 'en', purposes: { code: 'x' } }],
  ])('gives empty lists for %s', (_name, raw) => {
    const options = normaliseOnboardingOptions(raw);
    expect(options.targetLanguages).toEqual([]);
    expect(options.purposes).toEqual([]);
  });

  it('drops entries of neither shape and limits that are not positive whole numbers', () => {
    const options = normaliseOnboardingOptions({
      targetLanguages: ['', 7, null, { code: '' }, { labels: {} }, { code: 'es', labels: { en: 'Spanish', x: 3 } }],
      maxLearningPurposes: 0,
      maxInterestTopics: 2.5,
    });
    expect(options.targetLanguages).toEqual([{ code: 'es', labels: { en: 'Spanish' } }]);
    expect(options.maxLearningPurposes).toBeUndefined();
    expect(options.maxInterestTopics).toBeUndefined();
  });
});
