import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { changeLanguage, init } from '@/i18n/runtime';
import { LevelBento } from './LevelSections';

afterEach(cleanup);

describe('the wide level tiles', () => {
  it.each([
    ['en', ['23 WORDS', '2 WORDS', '1 WORD']],
    ['ru', ['23 СЛОВА', '2 СЛОВА', '1 СЛОВО']],
    ['de', ['23 WÖRTER', '2 WÖRTER', '1 WORT']],
  ] as const)('count their words in the words of %s', async (language, texts) => {
    await init();
    await changeLanguage(language);
    render(
      <LevelBento
        levels={[
          { code: 'B2', count: 23 },
          { code: 'C1', count: 2 },
          { code: 'C2', count: 1 },
        ]}
        onLevelPress={() => undefined}
      />,
    );
    const tiles = screen.getAllByTestId('level-tile');
    expect(tiles.map((tile) => tile.textContent?.replace(/^[A-C][12]/, ''))).toEqual(texts);
  });
});
