import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { ThemeProvider } from '../theme/ThemeProvider';
import { Icon } from './Icon';
import { ICON_GLYPHS } from './iconTable';
import { LATER_GLYPHS } from './laterGlyphs';

function draw(name: string) {
  const { container } = render(
    <ThemeProvider mode="light">
      <Icon name={name} size={20} />
    </ThemeProvider>,
  );
  return container.querySelector('svg');
}

describe('Icon', () => {
  afterEach(cleanup);

  it.each([
    ['a first-screen glyph', Object.keys(ICON_GLYPHS)[0] ?? ''],
    ['a later glyph', Object.keys(LATER_GLYPHS)[0] ?? ''],
  ])('draws %s under its own name', (_, name) => {
    const drawn = draw(name);
    expect(drawn?.getAttribute('data-icon')).toBe(name);
    expect(drawn?.classList.contains('lucide-circle-dashed')).toBe(false);
  });

  it('draws the dashed circle for a name the set does not have', () => {
    expect(draw('no-such-glyph')?.classList.contains('lucide-circle-dashed')).toBe(true);
  });

  it('keeps the first-screen and later tables apart', () => {
    expect(Object.keys(ICON_GLYPHS).filter((name) => Object.hasOwn(LATER_GLYPHS, name))).toEqual([]);
  });
});
