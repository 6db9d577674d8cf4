import { beforeAll, describe, expect, it } from 'vitest';
import { detectCaptureLanguage, detectScriptLanguage, detectTextLanguage, OTHER_LANGUAGE } from './language';
import { loadLanguageDetector } from './languageDetector';

beforeAll(() => loadLanguageDetector());

describe('detectScriptLanguage', () => {
  it.each([
    ['カタカナと漢字', 'ja'],
    ['ひらがな', 'ja'],
    ['我喜欢苹果', 'zh'],
    ['Привет', 'ru'],
    ['Hello мир', 'ru'],
    ['Καλημέρα', OTHER_LANGUAGE],
    ['مرحبا بالعالم', OTHER_LANGUAGE],
    ['Hello Καλημέρα', undefined],
    ['plain words', undefined],
    ['123 456 !?', undefined],
  ])('%j gives %j', (text, expected) => {
    expect(detectScriptLanguage(text)).toBe(expected);
  });
});

describe('detectTextLanguage', () => {
  it.each([
    ['Привет, как дела?', 'ru'],
    ['今日はいい天気ですね', 'ja'],
    ['今天天气很好', 'zh'],
    ['Η Αθήνα είναι η πρωτεύουσα της Ελλάδας.', OTHER_LANGUAGE],
    ['Hello world', undefined],
    ['  Hello world  ', undefined],
    ['Ich habe heute leider keine Zeit für dich, mein Freund.', 'de'],
    ['Je voudrais un café avec du lait, s’il vous plaît.', 'fr'],
    ['123456789012345', undefined],
  ])('%j gives %j', (text, expected) => {
    expect(detectTextLanguage(text)).toBe(expected);
  });

  // Short sentences in supported languages are often guessed as a neighbouring language the
  // app does not know; they must stay lookable.
  it.each([
    ['The weather is nice today.'],
    ['Hace buen tiempo hoy.'],
    ['Il fait beau aujourd’hui.'],
    ['Das Wetter ist heute wirklich schön und warm.'],
  ])('%j is never unsupported', (text) => {
    expect(detectTextLanguage(text)).not.toBe(OTHER_LANGUAGE);
  });

  it('gives the learner\'s own language when another guess beats it only narrowly', () => {
    // French scores first on this English sentence, English a few per cent behind.
    const sentence = 'A lantern drifted over the quiet harbour.';
    expect(detectTextLanguage(sentence)).toBe('fr');
    expect(detectTextLanguage(sentence, ['en'])).toBe('en');
    expect(detectTextLanguage(sentence, ['de'])).toBe('fr');
    expect(detectTextLanguage('Je voudrais un café avec du lait, s’il vous plaît.', ['en'])).toBe('fr');
  });

  // Short sentences give the trigrams little to go on: English ones are often guessed French,
  // German or Spanish first. An English learner's own language wins unless the text's little
  // words say otherwise; German and French sentences are still told as such.
  it.each([
    ['A route across the desert.', 'en'],
    ['Important news came late.', 'en'],
    ['The garden needs water.', 'en'],
    ['A perfunctory nod.', 'en'],
    ['Dinner was served late.', 'en'],
    ['An important decision.', 'en'],
    ['Art galleries reopen.', 'en'],
    ['Ich habe keine Zeit.', 'de'],
    ['Die Straße ist nass.', 'de'],
    ['Er kommt morgen nicht.', 'de'],
    ['Ein kalter Winter.', 'de'],
    ['Sie liest ein Buch.', 'de'],
    ['Wir haben keine Milch mehr.', 'de'],
    ['Die Kinder spielen im Garten.', 'de'],
    ['Mein Bruder arbeitet bei der Bank.', 'de'],
    ['Une route à travers le désert.', 'fr'],
    ['Le chat dort sur le lit.', 'fr'],
  ])('for an English learner %j is %j', (text, expected) => {
    expect(detectTextLanguage(text, ['en'])).toBe(expected);
  });

  it.each([
    ['Ich habe keine Zeit.', ['de'], 'de'],
    ['Er kommt morgen nicht.', ['de', 'en'], 'de'],
    ['Ich habe heute leider keine Zeit für dich, mein Freund.', ['en'], 'de'],
    ['Important news came late.', ['de'], 'fr'],
  ])('%j for a learner of %j is %j', (text, own, expected) => {
    expect(detectTextLanguage(text, own)).toBe(expected);
  });

  it('answers undefined, not "other", when the guess is outside the ten languages', () => {
    expect(detectTextLanguage('The weather is nice today.')).toBeUndefined();
  });
});

describe('detectCaptureLanguage', () => {
  it.each([
    ['a single language is taken whatever the text', 'Привет, как дела?', ['de'], 'de'],
    ['no language gives nothing', 'Hello there, friend', [], undefined],
    ['Cyrillic picks ru among the profiles', 'Привет', ['en', 'ru'], 'ru'],
    ['a decided script outside the profiles gives nothing', 'Привет', ['en', 'fr'], undefined],
    ['a foreign script gives nothing', 'Καλημέρα κόσμε', ['en', 'fr'], undefined],
    ['a short Latin text gives nothing', 'Hello world', ['en', 'fr'], undefined],
    ['French among en and fr', 'Je voudrais un café avec du lait, s’il vous plaît.', ['en', 'fr'], 'fr'],
    ['German among en and de', 'Das Wetter ist heute wirklich schön und warm.', ['en', 'de'], 'de'],
    ['one identifiable code left gives nothing', 'Das Wetter ist heute wirklich schön.', ['de', 'xx'], undefined],
  ])('%s', (_name, text, languages, expected) => {
    expect(detectCaptureLanguage(text, languages)).toBe(expected);
  });

  it('gives nothing when the runner-up scores close to the best', () => {
    // Spanish and Portuguese share most trigrams of this short sentence.
    expect(detectCaptureLanguage('O homem come a banana', ['es', 'pt'])).toBeUndefined();
  });
});
