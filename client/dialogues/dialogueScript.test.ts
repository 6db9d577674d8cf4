import { describe, expect, it } from 'vitest';
import type { Dialogue } from '@/api/dialogues';
import { buildDialogueWorksheet, dialogueAsPlainText, scriptFileName, scriptWordsOf } from './dialogueScript';

const HOSTILE = `<img src=x onerror="alert(1)">&'"`;
const texts = { heading: 'The script', words: 'Your words in it', footnote: 'A solid rule is a word.' };

function dialogue(overrides: Partial<Dialogue> = {}): Dialogue {
  return {
    id: 'd1',
    status: 'ready',
    context: 'everyday',
    title: 'At the café',
    targetLanguage: 'en',
    sourceLanguage: 'de',
    turnCount: 2,
    heardCount: 0,
    turns: [
      {
        ordinal: 0,
        speaker: 'other',
        speakerLabel: 'Sam',
        text: 'The gist is coffee.',
        translation: 'Kurz: Kaffee.',
        spans: [{ kind: 'word', refId: 'uv-1', start: 4, end: 8 }],
      },
      {
        ordinal: 1,
        speaker: 'learner',
        speakerLabel: 'You',
        text: 'Fingers crossed, the gist again.',
        spans: [
          { kind: 'phrase', refId: 'up-1', start: 0, end: 15 },
          { kind: 'word', refId: 'uv-1', start: 21, end: 25 },
        ],
      },
    ],
    ...overrides,
  };
}

/** The page parsed back, to read it as a browser would. */
const parse = (html: string) => new DOMParser().parseFromString(html, 'text/html');

describe('the printable script', () => {
  it('keeps hostile texts as text wherever they land', () => {
    const hostile = dialogue({
      title: HOSTILE,
      context: HOSTILE,
      sourceLanguage: `de" onload="alert(1)`,
      turns: [
        {
          ordinal: 0,
          speaker: 'other',
          speakerLabel: HOSTILE,
          text: `${HOSTILE} gist`,
          translation: HOSTILE,
          spans: [{ kind: 'word', refId: 'x', start: 0, end: 5 }],
        },
      ],
    });
    const words = scriptWordsOf(hostile);
    const html = buildDialogueWorksheet(hostile, words, { heading: HOSTILE, words: HOSTILE, footnote: HOSTILE }).markup;
    const page = parse(html);
    expect(page.querySelectorAll('img, script, [onerror], [onload]')).toHaveLength(0);
    expect(page.documentElement.getAttribute('lang')).toBe(`de" onload="alert(1)`);
    expect(page.title).toBe(HOSTILE);
    expect(page.querySelector('.who')?.textContent).toBe(HOSTILE);
    expect(page.querySelector('.line')?.textContent).toBe(`${HOSTILE} gist`);
    expect(page.querySelector('.line .w')?.textContent).toBe('<img ');
    expect(page.querySelector('.tr')?.textContent).toBe(HOSTILE);
    expect(page.querySelector('.mast .sp')?.textContent).toBe(HOSTILE);
    // Every attribute in the page text is double-quoted.
    const tags = html.match(/<[a-z][^>]*>/gu) ?? [];
    expect(tags.filter((tag) => tag.replace(/="[^"]*"/gu, '').includes('='))).toEqual([]);
  });

  it('underlines words once and phrases twice, and lists each word once in order of first use', () => {
    const page = parse(buildDialogueWorksheet(dialogue(), scriptWordsOf(dialogue()), texts).markup);
    expect([...page.querySelectorAll('.line span')].map((span) => [span.className, span.textContent])).toEqual([
      ['w', 'gist'],
      ['p', 'Fingers crossed'],
      ['w', 'gist'],
    ]);
    expect([...page.querySelectorAll('.g')].map((row) => row.textContent)).toEqual(['1gist', '2Fingers crossed']);
    expect(page.querySelector('.meta')?.textContent).toBe('EN · #everyday · 2');
    expect(page.querySelector('h1')?.textContent).toBe('At the café');
  });

  it('gives a turn without translation an empty translation line', () => {
    const page = parse(buildDialogueWorksheet(dialogue(), [], texts).markup);
    expect([...page.querySelectorAll('.tr')].map((line) => line.textContent)).toEqual(['Kurz: Kaffee.', '']);
    expect(page.querySelector('.foot')).toBeNull();
  });
});

describe('script as text and file name', () => {
  it('writes the title, a blank line, and each turn with its translation indented by two blanks', () => {
    expect(dialogueAsPlainText(dialogue())).toBe(
      'At the café\n\nSam: The gist is coffee.\n  Kurz: Kaffee.\nYou: Fingers crossed, the gist again.',
    );
  });

  it.each([
    ['At the café', 'at-the-café.html'],
    ['Two  words', 'two-words.html'],
    ['Über 2 Brücken!', 'über-2-brücken-.html'],
    ['', 'dialogue.html'],
    ['?!', 'dialogue.html'],
  ])('names the file for %j %s', (title, name) => expect(scriptFileName(title)).toBe(name));
});
