import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { getAcceptLanguage } from '@/api/core';
import { APP_LANGUAGE_STORAGE_KEY, readPinnedLanguage, writePinnedLanguage } from './pinnedLanguage';
import { resolveAppLocale, resolveDeviceLocale, resolveInterfaceLocale, resolveSupportedInterfaceLocale } from './resolveLocale';
import { useLocaleStore } from './localeStore';
import { changeLanguage, i18n, init, syncLocaleFromStorage } from './runtime';

function preferLanguages(languages: string[]) {
  vi.spyOn(navigator, 'languages', 'get').mockReturnValue(languages);
}

describe('language resolution', () => {
  it.each([
    [['de-AT', 'en-US'], 'de'],
    [['ko-KR', 'pt-BR'], 'pt'],
    [['zh_TW'], 'zh'],
    [['ko', 'ar'], 'en'],
    [[], 'en'],
  ])('device languages %j → %s', (preferred, expected) => {
    expect(resolveDeviceLocale(preferred)).toBe(expected);
  });

  it.each([
    ['xx', 'system', 'fr'],
    ['{"lang":"ja"}', 'system', 'fr'],
    ['ja', 'ja', 'ja'],
  ])('reads the stored pin %j as %s, giving %s', (stored, pin, locale) => {
    preferLanguages(['fr-FR']);
    localStorage.setItem(APP_LANGUAGE_STORAGE_KEY, stored);
    expect(readPinnedLanguage()).toBe(pin);
    expect(resolveAppLocale(readPinnedLanguage())).toBe(locale);
  });

  it.each([
    [{ appLanguage: 'target', targetLanguage: 'de' }, 'de'],
    [{ appLanguage: 'target' }, 'en'],
    [{ appLanguage: 'native', nativeLanguage: 'tr', targetLanguage: 'de' }, 'tr'],
    [{ appLanguage: 'native', nativeLanguage: '', targetLanguage: 'de' }, 'de'],
    [{ appLanguage: 'native', nativeLanguage: '', targetLanguage: '' }, 'en'],
    [{ appLanguage: 'ko', deviceLocale: 'fr' }, 'ko'],
    [{ appLanguage: 'system', deviceLocale: 'fr', targetLanguage: 'de' }, 'fr'],
    [{ appLanguage: '', deviceLocale: '', targetLanguage: 'it' }, 'it'],
    [{}, 'en'],
  ])('interface locale of %j → %s', (preferences, expected) => {
    expect(resolveInterfaceLocale(preferences)).toBe(expected);
  });

  it.each([
    [{ appLanguage: 'ko' }, ['en', 'de'], 'en'],
    [{ appLanguage: 'de' }, ['en', 'de'], 'de'],
    [{ appLanguage: 'ko' }, ['de', 'fr'], 'de'],
    [{ appLanguage: 'ko' }, [], undefined],
  ])('supported interface locale of %j among %j → %s', (preferences, supported, expected) => {
    expect(resolveSupportedInterfaceLocale(preferences, supported)).toBe(expected);
  });
});

describe('translation runtime', () => {
  beforeAll(async () => {
    localStorage.clear();
    preferLanguages(['en-GB']);
    await init();
    i18n.addResourceBundle('ru', 'dialogues', {
      themes: { words_one: '{{count}} слово', words_few: '{{count}} слова', words_many: '{{count}} слов', words_other: '{{count}} слова' },
      list: { turns_one: '{{count}} реплика', turns_few: '{{count}} реплики', turns_other: '{{count}} реплики' },
    });
    i18n.addResourceBundle('ru', 'auth', { brand: { introLead2: '' } });
  });

  beforeEach(async () => {
    await changeLanguage('en');
  });

  it('starts in the resolved language and reports it for the service', () => {
    expect(i18n.language).toBe('en');
    expect(useLocaleStore.getState()).toMatchObject({ pinned: 'system', resolved: 'en' });
    expect(getAcceptLanguage()).toBe('en');
  });

  it('keeps the page language in step with the interface language', async () => {
    expect(document.documentElement.lang).toBe('en');
    await changeLanguage('ja');
    expect(document.documentElement.lang).toBe('ja');
  });

  it('answers the same start to a second call', async () => {
    await expect(init()).resolves.toBeUndefined();
  });

  it.each([
    ['dialogues', 'themes.words', 1, '1 word'],
    ['dialogues', 'themes.words', 5, '5 words'],
    ['dialogues', 'themes.shortfall', 1, 'One more word'],
    ['dialogues', 'themes.shortfall', 3, '3 more words'],
    ['onboarding', 'receipt.remaining', 0, '0 lines left'],
  ])('English plural %s:%s with count %i', (ns, key, count, expected) => {
    expect(i18n.t(key, { ns, count })).toBe(expected);
  });

  it('fills placeholders without escaping', () => {
    expect(i18n.t('deck.logSummary', { ns: 'phrasebook', count: 2, misses: 1, box: 3 })).toBe('2 reviews · 1 missed · box 3');
    expect(i18n.t('overview.greeting', { ns: 'dashboard', name: '<Ana & Bo>' })).toBe('<Ana & Bo>!');
  });

  it('uses common as the default namespace and shows unknown keys as their path', () => {
    expect(i18n.t('tabs.home')).toBe('Home');
    expect(i18n.t('no.such.key', { ns: 'share' })).toBe('no.such.key');
  });

  it('shows an empty text as empty', () => {
    expect(i18n.t('brand.introPrefix', { ns: 'auth' })).toBe('');
  });

  it.each([
    [1, '1 слово'],
    [3, '3 слова'],
    [5, '5 слов'],
    [21, '21 слово'],
  ])('Russian plural with count %i', async (count, expected) => {
    await changeLanguage('ru');
    expect(i18n.t('themes.words', { ns: 'dialogues', count })).toBe(expected);
  });

  it.each([
    ['en', 1, '1 word'],
    ['en', 10_000, '10,000 words'],
    ['de', 10_000, '10.000 Wörter'],
    ['ru', 10_000, '10\u00a0000 слов'],
    ['ru', 1_001, '1\u00a0001 слово'],
  ])('writes a counted number as %s writes figures (%i)', async (language, count, expected) => {
    await changeLanguage(language as 'en' | 'de' | 'ru');
    expect(i18n.t('themes.words', { ns: 'dialogues', count })).toBe(expected);
  });

  it.each([
    ['en', 1_200, 'Matched all 3 pairs in 1,200 moves'],
    ['de', 1_200, 'Alle 3 Paare in 1.200 Zügen zugeordnet'],
    ['de', 1, 'Alle 3 Paare in 1 Zug zugeordnet'],
  ])('hands a count on to a nested text as a number and writes it there (%s, %i)', async (language, moves, expected) => {
    await changeLanguage(language as 'en' | 'de');
    expect(i18n.t('exercise.match.submittedText', { ns: 'practices', count: 3, moves })).toBe(expected);
  });

  it('puts texts in as they are and leaves a missing value to the runtime', () => {
    expect(i18n.t('receipt.serial', { ns: 'onboarding', serial: '0001' })).toBe('No. 0001');
    expect(i18n.t('overview.greeting', { ns: 'dashboard' })).toBe('{{name}}!');
  });

  it('falls back to the English plural when Russian lacks the form', async () => {
    await changeLanguage('ru');
    expect(i18n.t('list.turns', { ns: 'dialogues', count: 3 })).toBe('3 реплики');
    expect(i18n.t('list.turns', { ns: 'dialogues', count: 5 })).toBe('5 turns');
    // The fixture above replaces the real Russian list table, so its heading is missing in Russian.
    expect(i18n.t('list.heading', { ns: 'dialogues' })).toBe('Written for you');
  });

  it('keeps an empty translated text instead of falling back', async () => {
    await changeLanguage('ru');
    expect(i18n.t('brand.introLead2', { ns: 'auth' })).toBe('');
  });

  it('switches language for the store and the service header', async () => {
    await changeLanguage('ru');
    expect(useLocaleStore.getState().resolved).toBe('ru');
    expect(getAcceptLanguage()).toBe('ru');
  });

  it('follows a pin written by the other window', async () => {
    writePinnedLanguage('de');
    await syncLocaleFromStorage();
    expect(i18n.language).toBe('de');
    expect(useLocaleStore.getState()).toMatchObject({ pinned: 'de', resolved: 'de' });
  });

  it('changes nothing when the new pin resolves to the language in effect', async () => {
    useLocaleStore.setState({ pinned: 'en' });
    writePinnedLanguage('system');
    await syncLocaleFromStorage();
    expect(useLocaleStore.getState()).toMatchObject({ pinned: 'en', resolved: 'en' });
  });
});
