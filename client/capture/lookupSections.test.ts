import { describe, expect, it } from 'vitest';
import { keepActiveSection, resolveLookupSections } from './lookupSections';

describe('resolveLookupSections', () => {
  it.each([
    [undefined, ['definition', 'translation', 'examples']],
    [[], ['definition', 'translation', 'examples']],
    [['examples', 'definition'], ['definition', 'examples']],
    [['formality', 'bogus', 'synonyms'], ['synonyms', 'formality']],
    [['bogus'], ['definition', 'translation', 'examples']],
  ])('%j gives %j', (preference, expected) => {
    expect(resolveLookupSections(preference)).toEqual(expected);
  });

  it('keeps the active section while visible, else takes the first', () => {
    expect(keepActiveSection('examples', ['definition', 'examples'])).toBe('examples');
    expect(keepActiveSection('translation', ['definition', 'examples'])).toBe('definition');
    expect(keepActiveSection(null, ['examples'])).toBe('examples');
  });
});
