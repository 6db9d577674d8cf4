import { describe, expect, it } from 'vitest';
import type { VocabularyRow } from '../rows';
import {
  buildCsv,
  buildFlashCards,
  buildJson,
  buildReviewPage,
  csvField,
  EXPORT_FILE_TYPES,
  EXPORT_OPTIONS,
  exportFileName,
  flashCardField,
} from './exportFormats';

const row = (over: Partial<VocabularyRow> = {}): VocabularyRow => ({
  id: 'uv-1',
  word: 'harbour',
  definition: 'A sheltered place for ships.',
  pos: 'NOUN',
  cefrLevel: 'B1',
  context: 'Travel',
  formal: false,
  informal: false,
  ...over,
});

describe('csvField', () => {
  it.each([
    ['plain', 'plain'],
    ['a, b', '"a, b"'],
    ['say "hi"', '"say ""hi"""'],
    ['two\nlines', '"two\nlines"'],
    ['carriage\rreturn', '"carriage\rreturn"'],
    ['', ''],
    ['\u2014', '\u2014'],
    // Anything a spreadsheet would run as a formula is quoted and starts with an apostrophe.
    ['=HYPERLINK("http://x","y")', '"\'=HYPERLINK(""http://x"",""y"")"'],
    ['+1+2', '"\'+1+2"'],
    ['-2+3', '"\'-2+3"'],
    ['@SUM(A1)', '"\'@SUM(A1)"'],
    ['\tindented', '"\'\tindented"'],
    ['\rcmd', '"\'\rcmd"'],
    ['a=b', 'a=b'],
    // Blanks in front do not hide a formula: spreadsheets skip them.
    ['  =1+1', '"\'  =1+1"'],
    [' \t@SUM(A1)', '"\' \t@SUM(A1)"'],
    ['\u00A0+1', '"\'\u00A0+1"'],
    ['\u3000-1', '"\'\u3000-1"'],
    ['\n=1', '"\'\n=1"'],
    // Full-width forms count as well.
    ['\uFF1D1+1', '"\'\uFF1D1+1"'],
    ['\uFF0B1', '"\'\uFF0B1"'],
    ['\uFF0D1', '"\'\uFF0D1"'],
    ['\uFF20SUM(A1)', '"\'\uFF20SUM(A1)"'],
    ['a \uFF1D b', 'a \uFF1D b'],
  ])('%j is written as %j', (value, written) => {
    expect(csvField(value)).toBe(written);
  });

  it.each<[unknown, string]>([
    [42, '42'],
    [-3, '"\'-3"'],
    [true, 'true'],
    [null, ''],
    [undefined, ''],
    [{ text: 'x, y' }, '"{""text"":""x, y""}"'],
    [['=a', 'b'], '"[""=a"",""b""]"'],
  ])('a field of another type, %j, is written as its text %j', (value, written) => {
    expect(csvField(value)).toBe(written);
  });
});

describe('buildCsv', () => {
  it('writes the header and one line per row, the example empty when absent, no trailing line feed', () => {
    const csv = buildCsv([
      row({ definition: 'Ships, boats', example: 'We met at the "old" harbour.' }),
      row({ id: 'uv-2', word: 'ledge', definition: 'A shelf', cefrLevel: '\u2014', context: '' }),
    ]);
    expect(csv).toBe(
      'Word,Definition,Context,CEFR Level,Example\n' +
        'harbour,"Ships, boats",Travel,B1,"We met at the ""old"" harbour."\n' +
        'ledge,A shelf,,\u2014,',
    );
  });

  it('writes rows whose fields arrived as other types, in every format', () => {
    const odd = row({ word: 7 as never, definition: null as never, context: ['a', 'b'] as never, example: { text: '=x' } as never });
    expect(buildCsv([odd]).split('\n')[1]).toBe('7,,"[""a"",""b""]",B1,"{""text"":""=x""}"');
    expect(buildFlashCards([odd])).toBe('7\t — {"text":"=x"}');
  });

  it('writes only the header for no rows', () => {
    expect(buildCsv([])).toBe('Word,Definition,Context,CEFR Level,Example');
  });
});

describe('flash cards', () => {
  it.each([
    ['a\r\nb', 'a b'],
    ['a\rb', 'a b'],
    ['a\nb', 'a b'],
    ['a\tb', 'a b'],
    ['a\n\nb', 'a  b'],
  ])('%j becomes %j', (value, written) => {
    expect(flashCardField(value)).toBe(written);
  });

  it('writes one line per word: front, tab, back with the example after an em dash', () => {
    const text = buildFlashCards([
      row({ word: 'har\tbour', definition: 'A place\r\nfor ships', example: 'Boats\nwait.' }),
      row({ word: 'ledge', definition: 'A shelf' }),
    ]);
    expect(text.split('\n')).toEqual(['har bour\tA place for ships \u2014 Boats wait.', 'ledge\tA shelf']);
  });
});

describe('buildJson', () => {
  it('writes every field in a fixed order, two-space indented, leaving out what a row lacks', () => {
    const full = row({ emphasisSyllable: 'har', language: 'en', example: 'x', sourcePlatform: 'bbc', sourceTitle: 'News', sourceHost: 'bbc.co.uk', informal: true });
    const parsed = JSON.parse(buildJson([full, row({ id: 'uv-2' })])) as Array<Record<string, unknown>>;
    expect(Object.keys(parsed[0] ?? {})).toEqual([
      'id', 'word', 'definition', 'pos', 'cefrLevel', 'context', 'formal', 'informal',
      'emphasisSyllable', 'language', 'example', 'sourcePlatform', 'sourceTitle', 'sourceHost',
    ]);
    expect(Object.keys(parsed[1] ?? {})).toEqual(['id', 'word', 'definition', 'pos', 'cefrLevel', 'context', 'formal', 'informal']);
    expect(buildJson([row()])).toMatch(/^\[\n {2}\{\n {4}"id": "uv-1",/);
  });
});

describe('file names and types', () => {
  it.each([
    ['csv', 'quillo-export-1700000000000.csv', 'text/csv'],
    ['anki', 'quillo-export-1700000000000.txt', 'text/plain'],
    ['json', 'quillo-export-1700000000000.json', 'application/json'],
  ] as const)('%s is saved as %s typed %s', (format, name, type) => {
    expect(exportFileName(format, 1_700_000_000_000)).toBe(name);
    expect(EXPORT_FILE_TYPES[format].contentType).toBe(type);
  });

  it('offers the four formats in order with their icons', () => {
    expect(EXPORT_OPTIONS.map((option) => [option.key, option.icon])).toEqual([
      ['pdf', 'file-pdf'],
      ['csv', 'file-csv'],
      ['anki', 'clone'],
      ['json', 'file-code'],
    ]);
  });
});

describe('buildReviewPage', () => {
  const hostile = '<img src=x onerror="alert(1)">&amp;';

  it('escapes every inserted text, so no hostile string becomes markup', () => {
    const page = buildReviewPage([
      row({ word: hostile, definition: hostile, context: hostile, cefrLevel: hostile, example: hostile }),
    ]).markup;
    expect(page).not.toContain('<img');
    expect(page).not.toContain('onerror="');
    const escaped = '&lt;img src=x onerror=&quot;alert(1)&quot;&gt;&amp;amp;';
    expect(page.split(escaped)).toHaveLength(6);
    const document = new DOMParser().parseFromString(page, 'text/html');
    expect(document.querySelectorAll('img, script')).toHaveLength(0);
    expect(document.querySelector('.example')?.textContent).toBe(`\u201c${hostile}\u201d`);
    expect(document.querySelector('h2')?.firstChild?.textContent).toBe(`${hostile} `);
  });

  it('counts words in the singular and plural and leaves out a missing example', () => {
    const today = new Date(2026, 2, 10);
    const one = new DOMParser().parseFromString(buildReviewPage([row({ cefrLevel: '\u2014' })], today).markup, 'text/html');
    expect(one.querySelector('meta[charset="utf-8"]')).not.toBeNull();
    expect(one.querySelector('h1')?.textContent).toBe('Vocabulary Review');
    expect(one.querySelector('.subtitle')?.textContent).toBe(`1 word - Exported ${today.toLocaleDateString()}`);
    expect(one.querySelector('.level')?.textContent).toBe('\u2014');
    expect(one.querySelector('.example')).toBeNull();
    const two = new DOMParser().parseFromString(buildReviewPage([row(), row({ id: 'uv-2' })], today).markup, 'text/html');
    expect(two.querySelector('.subtitle')?.textContent).toMatch(/^2 words - Exported /);
    expect(two.querySelectorAll('section.entry')).toHaveLength(2);
  });
});
