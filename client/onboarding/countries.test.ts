import { describe, expect, it } from 'vitest';
import { COUNTRIES, countryOfLocale, findCountry, flagOf, searchCountries } from './countries';

const codesOf = (query: string) => searchCountries(query).map((country) => country.code);

describe('the country table', () => {
  it('holds 245 unique codes in code order, with XK and without the uninhabited territories', () => {
    const codes = COUNTRIES.map((country) => country.code);
    expect(codes).toHaveLength(245);
    expect(new Set(codes).size).toBe(245);
    expect([...codes].sort()).toEqual(codes);
    expect(codes).toContain('XK');
    for (const left of ['AQ', 'BV', 'GS', 'HM', 'UM']) expect(codes).not.toContain(left);
    expect(COUNTRIES.every((country) => /^[A-Z]{2}$/.test(country.code) && country.name.trim() === country.name && country.name !== '')).toBe(true);
  });

  it('draws flags from regional indicators and finds codes in any case', () => {
    expect(flagOf('de')).toBe('\u{1F1E9}\u{1F1EA}');
    expect(findCountry('tr')).toMatchObject({ name: 'Türkiye', flag: '\u{1F1F9}\u{1F1F7}' });
    expect(findCountry('')).toBeUndefined();
    expect(findCountry(null)).toBeUndefined();
    expect(findCountry('ZZ')).toBeUndefined();
  });
});

describe('searchCountries', () => {
  it.each([
    ['us', ['US', 'AT', 'AU', 'BY', 'CY', 'MU', 'RU']],
    ['  US ', ['US', 'AT', 'AU', 'BY', 'CY', 'MU', 'RU']],
    // Accented names match only with their accents: the query is lower-cased, not folded.
    ['åland', ['AX']],
    ['ÅLAND', ['AX']],
    ['türk', ['TR']],
    ['curaç', ['CW']],
    ["côte d'", ['CI']],
    ['cote', []],
    ['congo', ['CD', 'CG']],
    ['xk', ['XK']],
  ])('"%s" lists %j', (query, expected) => {
    expect(codesOf(query)).toEqual(expected);
  });

  it('lists the whole table for an empty query', () => {
    expect(searchCountries('   ')).toHaveLength(245);
  });
});

describe('countryOfLocale', () => {
  it.each([
    ['de-AT', 'AT'],
    ['en-us', 'US'],
    ['pt_BR', 'BR'],
    ['es-419', null],
    ['en-AQ', null],
    ['en', null],
    ['zh-Hant-TW', 'TW'],
    ['', null],
    [undefined, null],
    ['not a locale!', null],
  ])('%s gives %s', (tag, expected) => {
    expect(countryOfLocale(tag)).toBe(expected);
  });
});
