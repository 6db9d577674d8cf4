import { describe, expect, it } from 'vitest';
import { boundedFileName, fileNameFromTitle, MAX_FILE_NAME_BYTES } from './fileNames';

const bytes = (text: string) => new TextEncoder().encode(text).length;

describe('fileNameFromTitle', () => {
  it.each<[unknown, string]>([
    ['Practice Worksheet', 'practice-worksheet'],
    ['../../etc/passwd', 'etc-passwd'],
    ['Übung: Wörter & Sätze!', 'übung-wörter-sätze'],
    ['***', 'fallback'],
    ['', 'fallback'],
    [null, 'fallback'],
    [42, '42'],
    [{ title: 'x' }, 'title-x'],
  ])('%j → %j', (title, expected) => {
    expect(fileNameFromTitle(title, 'fallback')).toBe(expected);
  });
});

describe('boundedFileName', () => {
  it.each([
    ['a short name', 'worksheet', '-answers.html', 'worksheet-answers.html'],
    ['Latin letters', 'a'.repeat(300), '.html', `${'a'.repeat(MAX_FILE_NAME_BYTES - 5)}.html`],
    // Two-byte letters: 138 bytes of room hold 69 of them.
    ['two-byte letters', 'é'.repeat(200), '.html', `${'é'.repeat(69)}.html`],
    // Four-byte characters: 138 bytes of room hold 34 (136 bytes), never half of one.
    ['four-byte characters', '𝔄'.repeat(100), '.html', `${'𝔄'.repeat(34)}.html`],
    // A letter with a combining accent stays whole.
    ['combined characters', `${'a'.repeat(137)}e\u0301b`, '.html', `${'a'.repeat(137)}.html`],
  ])('%s: cut before the ending, which stays', (_, stem, ending, expected) => {
    const name = boundedFileName(stem, ending);
    expect(name).toBe(expected);
    expect(bytes(name)).toBeLessThanOrEqual(MAX_FILE_NAME_BYTES);
  });
});
