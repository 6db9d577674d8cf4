import { describe, expect, it } from 'vitest';
import { buildUrl, fillPathTemplate, MissingPathValueError, serializeQuery, UnsafePathValueError, type QueryValues } from './url';

describe('serializeQuery', () => {
  it.each<[string, QueryValues, string]>([
    ['keeps the order given', { page: 1, limit: 20 }, 'page=1&limit=20'],
    ['skips null and absent values', { a: null, b: undefined, c: 0, d: false }, 'c=0&d=false'],
    ['repeats the key for each list element', { cefrLevel: ['B1', 'C2'] }, 'cefrLevel=B1&cefrLevel=C2'],
    ['leaves an empty list out entirely', { context: [], page: 1 }, 'page=1'],
    ['writes object members as key[member]', { createdAt: { gte: '2026-01-01T00:00:00.000Z' } }, 'createdAt%5Bgte%5D=2026-01-01T00%3A00%3A00.000Z'],
    ['percent-encodes values', { q: 'a b&c=d/é' }, 'q=a%20b%26c%3Dd%2F%C3%A9'],
  ])('%s', (_name, query, expected) => {
    expect(serializeQuery(query)).toBe(expected);
  });
});

describe('paths', () => {
  it('fills and percent-encodes placeholders', () => {
    expect(fillPathTemplate('/v1/user-vocabularies/{id}', { id: 'a/b c' })).toBe('/v1/user-vocabularies/a%2Fb%20c');
  });

  it('refuses a template with a missing value instead of sending "undefined"', () => {
    expect(() => fillPathTemplate('/v1/x/{id}', {})).toThrow(MissingPathValueError);
  });

  it.each(['.', '..'])('refuses %j, which URL resolution would turn into another endpoint', (code) => {
    expect(() => fillPathTemplate('/v1/capture-keys/pairings/{code}/claim', { code })).toThrow(UnsafePathValueError);
  });

  it.each(['...', '.a', 'a..b'])('keeps dots inside other values (%j)', (value) => {
    expect(fillPathTemplate('/v1/x/{id}', { id: value })).toBe(`/v1/x/${value}`);
  });

  it('joins the base, the path and the query', () => {
    expect(buildUrl('https://api.example', '/v1/motivations', undefined, { locale: 'de' })).toBe('https://api.example/v1/motivations?locale=de');
    expect(buildUrl('https://api.example', '/v1/motivations', undefined, { locale: undefined })).toBe('https://api.example/v1/motivations');
  });
});
