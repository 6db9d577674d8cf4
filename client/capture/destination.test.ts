import { beforeAll, describe, expect, it } from 'vitest';
import { describeCaptureState, profileForLanguage, resolveCaptureDestination, type DestinationProfile } from './destination';
import { loadLanguageDetector } from './languageDetector';

beforeAll(() => loadLanguageDetector());

const en: DestinationProfile = { id: 'p-en', targetLanguage: 'en', isDefault: true };
const fr: DestinationProfile = { id: 'p-fr', targetLanguage: 'fr' };
const ru: DestinationProfile = { id: 'p-ru', targetLanguage: 'ru' };
const deArchived: DestinationProfile = { id: 'p-de', targetLanguage: 'de', archivedAt: '2026-01-01' };

const GERMAN = 'Ich habe heute leider keine Zeit für dich, mein Freund.';
const FRENCH = 'Je voudrais un café avec du lait, s’il vous plaît.';

describe('resolveCaptureDestination', () => {
  it.each([
    ['one profile always gets the word, whatever the language', GERMAN, [fr], ['de', 'fr'], 'p-fr', 'addable', 'de'],
    ['11 Latin characters: ready, default profile', 'Hello world', [fr, en], [], 'p-en', 'ready', null],
    ['Cyrillic goes to the ru profile', 'Привет, как дела?', [en, ru], [], 'p-ru', 'ready', null],
    ['Greek is unsupported without a language name', 'Καλημέρα κόσμε', [en], ['en'], 'p-en', 'unsupported', null],
    ['Japanese not offered is unsupported, naming Japanese', '今日はいい天気ですね', [en], ['en', 'de'], 'p-en', 'unsupported', 'ja'],
    ['German offered without a profile is addable', GERMAN, [en, fr], ['en', 'fr', 'de'], 'p-en', 'addable', 'de'],
    ['languages not known yet make it addable', GERMAN, [en, fr], [], 'p-en', 'addable', 'de'],
    ['an archived profile is not a destination', GERMAN, [en, deArchived], ['de'], 'p-en', 'addable', 'de'],
    ['French goes to the fr profile', FRENCH, [en, fr], [], 'p-fr', 'ready', null],
    ['English that scores French first by a little stays with the en profile', 'A lantern drifted over the quiet harbour.', [en], ['en', 'fr'], 'p-en', 'ready', null],
    ['a guess outside the ten stays lookable', 'The weather is nice today.', [fr, en], ['fr'], 'p-en', 'ready', null],
    // Profiles that are not loaded (or failed to load) may exist: nothing is offered to be added.
    ['no profiles loaded gives no profile and no offer to add one', FRENCH, undefined, undefined, null, 'ready', null],
    ['profiles that failed to load give no offer to add one', GERMAN, null, ['de'], null, 'ready', null],
  ] as const)('%s', (_name, text, profiles, offered, profileId, state, stateLanguage) => {
    const destination = resolveCaptureDestination({ text, profiles, offeredLanguages: offered });
    expect(destination.profile?.id ?? null).toBe(profileId);
    expect(destination.captureState).toBe(state);
    expect(destination.stateLanguage).toBe(stateLanguage);
  });

  it('falls back to the first active profile without a default', () => {
    const destination = resolveCaptureDestination({ text: 'Hi', profiles: [fr, ru], offeredLanguages: [] });
    expect(destination).toMatchObject({ profile: fr, targetLanguage: 'fr', canChange: true });
  });

  it('finds the new profile of an added language', () => {
    expect(profileForLanguage([en, { ...deArchived, archivedAt: null }], 'de')?.id).toBe('p-de');
    expect(profileForLanguage([en, deArchived], 'de')).toBeNull();
  });
});

describe('describeCaptureState', () => {
  const translate = (key: string, options?: Record<string, unknown>) =>
    options ? `${key}(${String(options.language)})` : key;

  it.each([
    [{ captureState: 'ready', stateLanguage: null }, { body: null, action: null, isActionable: false }],
    [
      { captureState: 'unsupported', stateLanguage: null },
      { body: 'captureState.unsupportedUnknownBody', action: 'captureState.unsupportedAction', isActionable: false },
    ],
    [
      { captureState: 'addable', stateLanguage: 'de' },
      {
        body: 'captureState.addBody(destination.language.de)',
        action: 'captureState.addAction(destination.language.de)',
        isActionable: true,
      },
    ],
    [
      { captureState: 'unsupported', stateLanguage: 'ja' },
      { body: 'captureState.unsupportedBody(destination.language.ja)', action: 'captureState.unsupportedAction', isActionable: false },
    ],
  ] as const)('%j', (destination, expected) => {
    expect(describeCaptureState(destination, translate)).toEqual(expected);
  });
});
