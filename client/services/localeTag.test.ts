import { describe, expect, it } from 'vitest';
import { checkedLocale, collatorIn, dateFormatIn, lowerCaseIn, upperCaseIn } from './localeTag';

// Tags a service may send that the platform's locale functions refuse, and what is left of them.
const REFUSED_LOCALE_TAGS = ['pt_BR', 'zz-ZZZZ-1', 'constructor', '__proto__', 'en--US', '-', ' ', '', 'x'.repeat(300)];

describe('checkedLocale', () => {
  it.each([
    ['pt-BR', 'pt-BR'],
    ['EN-us', 'en-US'],
    ['tr', 'tr'],
    ['zh-Hant-TW', 'zh-Hant-TW'],
  ])('accepts %s as %s', (tag, canonical) => {
    expect(checkedLocale(tag)).toBe(canonical);
  });

  it.each([...REFUSED_LOCALE_TAGS, null, undefined, 42, {}, ['en']])('refuses %o', (tag) => {
    expect(checkedLocale(tag)).toBeUndefined();
  });
});

describe('case and formats in a checked locale', () => {
  it('keeps the language rules of an accepted tag', () => {
    expect(upperCaseIn('istanbul', 'tr')).toBe('İSTANBUL');
    expect(lowerCaseIn('I', 'tr')).toBe('ı');
  });

  it.each(REFUSED_LOCALE_TAGS)('falls back to the plain form for %o, never throwing', (tag) => {
    expect(upperCaseIn('istanbul · b2', tag)).toBe('ISTANBUL · B2');
    expect(lowerCaseIn('ISTANBUL', tag)).toBe('istanbul');
    expect(dateFormatIn(tag, { day: 'numeric' }).format(new Date(2026, 2, 9))).toMatch(/9/);
    expect(['b', 'a'].sort(collatorIn(tag).compare)).toEqual(['a', 'b']);
  });
});
