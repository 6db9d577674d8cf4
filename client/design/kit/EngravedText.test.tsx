import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { ThemeProvider } from '../theme/ThemeProvider';
import { EngravedLabel } from './EngravedLabel';
import { EngravedText, filterScale, strokeFor } from './EngravedText';
import { BrandMark } from './BrandPieces';
import { EngravedArcLabel } from './EngravedShapes';
import { WeeklyProgressDays } from './WeekDisplays';

afterEach(cleanup);

describe('EngravedText', () => {
  it('renders "&" and "<" literally, as text and never as markup', () => {
    const { container } = render(
      <>
        <EngravedText text={'Tom & <Jerry>'} />
        <EngravedLabel text={'<b>bold</b> & co'} fontSize={16} />
        <EngravedArcLabel text={'A & <B>'} size={100} radius={35} fontSize={12} />
      </>,
    );
    const texts = [...container.querySelectorAll('text')].map((t) => t.textContent);
    expect(texts).toEqual(['Tom & <Jerry>', '<b>bold</b> & co', 'A & <B>']);
    expect(container.querySelector('b')).toBeNull();
  });

  it('gives every instance its own filter, even with the same preset', () => {
    const { container } = render(
      <>
        <EngravedText text="one" filterIdRef="engraved-text-65" />
        <EngravedText text="two" filterIdRef="engraved-text-65" />
        <EngravedText text="three" filterIdRef="engraved-text-100" />
      </>,
    );
    const ids = [...container.querySelectorAll('filter')].map((f) => f.id);
    expect(new Set(ids).size).toBe(3);
    for (const text of container.querySelectorAll('text')) {
      const ref = text.getAttribute('filter')?.match(/^url\(#(.+)\)$/)?.[1];
      expect(ids).toContain(ref);
    }
    expect(ids[0]).toMatch(/^engraved-text-65-[A-Za-z0-9]+$/);
  });

  it('keeps ids apart for marks and week rings that repeat on a page', () => {
    const { container } = render(
      <>
        <BrandMark size={60} variant="ink" />
        <BrandMark size={60} variant="sage" />
        <BrandMark size={60} variant="split-sage-amber" />
        <BrandMark size={60} variant="split-ink-crimson" />
        <WeeklyProgressDays />
      </>,
    );
    const ids = [...container.querySelectorAll('filter, clipPath')].map((f) => f.id);
    expect(new Set(ids).size).toBe(ids.length);
    expect(ids.filter((id) => id.startsWith('mill-60-'))).toHaveLength(2);
  });

  it('falls back to the plain engraving preset for an unknown filter id', () => {
    const { container } = render(<EngravedText text="x" filterIdRef="glow" />);
    expect(container.querySelector('filter')?.id).toMatch(/^engraved-text-[A-Za-z0-9]+$/);
    expect(container.querySelector('feColorMatrix')?.getAttribute('values')).toContain(' 0.35 0');
  });

  it('highlights the chosen code points, ignoring negative indices', () => {
    const { container } = render(<EngravedText text="ab😀c" highlightIndices={[2, -1]} highlightColor="#FF0000" />);
    const spans = [...container.querySelectorAll('tspan')];
    expect(spans.map((s) => s.textContent)).toEqual(['a', 'b', '😀', 'c']);
    expect(spans.map((s) => s.getAttribute('fill'))).toEqual([null, null, '#FF0000', null]);
  });

  it('takes the theme font and raised background by default and strokes bold Courier', () => {
    const { container } = render(
      <ThemeProvider mode="light" palette="roast">
        <EngravedText text="x" fontSize={50} />
      </ThemeProvider>,
    );
    const text = container.querySelector('text');
    expect(text?.getAttribute('font-family')).toBe('Courier New');
    expect(text?.getAttribute('fill')).toBe('#FAF5EF');
    expect(text?.getAttribute('stroke-width')).toBe('1.1');
  });

  it.each([
    ['Courier New', '700', 20, 0.44],
    ['monospace', 'bold', 10, 0.22],
    ['Courier New', '400', 20, undefined],
    ['Inter', '900', 20, undefined],
  ])('stroke of %s %s at %s', (family, weight, size, expected) => {
    expect(strokeFor(family, weight, size)).toBe(expected);
  });

  it.each([
    ['engraving', 16, true, 0.5],
    ['engraving', 8, true, 0.5],
    ['engraving', 64, true, 1],
    ['engraving', 16, false, 1],
    ['deboss', 16, true, 1],
  ] as const)('%s filters at %s px (windows %s) scale by %s', (kind, size, windows, expected) => {
    expect(filterScale(kind, size, windows)).toBe(expected);
  });
});

describe('EngravedLabel', () => {
  it('squeezes a text that needs a little less room and cuts one that needs much less', () => {
    const { container } = render(
      <>
        <EngravedLabel text="abcdefghij" fontSize={20} fontFamily="Courier New" maxWidth={120} letterSpacing={0} />
        <EngravedLabel text="abcdefghij" fontSize={20} fontFamily="Courier New" maxWidth={80} letterSpacing={0} />
      </>,
    );
    const [squeezed, cut] = [...container.querySelectorAll('svg')];
    expect(squeezed?.getAttribute('width')).toBe('120');
    expect(squeezed?.getAttribute('viewBox')).toBe('0 0 136 25');
    expect(squeezed?.getAttribute('preserveAspectRatio')).toBe('none');
    expect(cut?.querySelector('text')?.textContent).toBe('abcdef…');
  });

  it('draws an empty text at least one pixel wide and names itself', () => {
    const { container, getByRole } = render(<EngravedLabel text="" fontSize={20} accessibilityLabel="nothing" />);
    expect(Number(container.querySelector('svg')?.getAttribute('width'))).toBeGreaterThanOrEqual(1);
    expect(getByRole('img').getAttribute('aria-label')).toBe('nothing');
  });

  it('lays a drop capital beside the rest on one baseline', () => {
    const { container, getByRole } = render(
      <EngravedLabel
        variant="dropCap"
        text="istanbul"
        locale="tr"
        fontSize={20}
        fontFamily="Courier New"
        dropCapStyle={{ fontSize: 60 }}
      />,
    );
    const texts = [...container.querySelectorAll('text')].map((t) => t.textContent);
    expect(texts).toEqual(['İ', 'stanbul']);
    expect(getByRole('img').getAttribute('aria-label')).toBe('istanbul');
  });
});
