import { afterEach, describe, expect, it } from 'vitest';
import {
  fitEngravedDropCapFontSize,
  fitEngravedText,
  measureEngravedBaselineY,
  measureEngravedBoxHeight,
  measureEngravedCapAccentRise,
  measureEngravedCapHeight,
  measureEngravedDropCapPull,
  measureEngravedInkCenterOffsetX,
  measureEngravedMaxFontSize,
  measureEngravedMonospaceWidth,
  measureNaturalWidth,
  fitLineToWidth,
  setTextMeasurer,
  splitDropCapText,
} from './measure';

const MONO = "'Courier New', monospace";

describe('monospace widths', () => {
  it.each([
    ['abcdefghij', 20, 0, 136],
    ['abcdefghij', 20, 1, 145],
    ['', 20, 1, 0],
    ['a', 20, 5, 13.6],
    ['日本', 10, 0, 20],
    ['a日', 10, 2, 18.8],
  ])('%j at %s with spacing %s is %s', (text, size, spacing, expected) => {
    expect(measureEngravedMonospaceWidth(text, size, spacing)).toBeCloseTo(expected, 10);
  });
});

describe('drop capitals', () => {
  it.each([
    ['istanbul', 'tr', 'İ', 'stanbul'],
    ['istanbul', 'en', 'I', 'stanbul'],
    ['', undefined, '', ''],
    ['😀 smile', undefined, '😀', ' smile'],
  ])('splitDropCapText(%j, %s)', (text, locale, cap, rest) => {
    expect(splitDropCapText(text, locale)).toEqual({ cap, rest });
  });

  it.each([
    ['A', 80, undefined, 80 * 0.68 - 80 * 0.616 - 2.5],
    ['a', 80, undefined, 80 * 0.68 - 80 * 0.616 - 2.5],
    ['?', 80, undefined, 80 * 0.68 - 80 * 0.57 - 2.5],
    ['Ж', 40, 0, 40 * 0.68 - 40 * 0.626],
    ['日', 50, 2.5, 50 - 48 - 2.5],
  ])('pull of %s at %s (gap %s)', (cap, size, gap, expected) => {
    expect(measureEngravedDropCapPull(cap, size, gap)).toBeCloseTo(expected, 10);
  });

  it('pull of A at 80 is 2.62', () => {
    expect(measureEngravedDropCapPull('A', 80)).toBeCloseTo(2.62, 10);
  });

  it.each([
    ['É', 80, 'Courier New', (80 * 0.57) / 0.73],
    ['E', 80, 'Courier New', 80],
    ['Ö', 100, 'Inter', (100 * 0.72) / 0.87],
    ['日', 100, 'Courier New', 100 * Math.min(0.57 / 0.88, 0.68)],
  ])('fitEngravedDropCapFontSize(%s, %s, %s)', (cap, size, family, expected) => {
    expect(fitEngravedDropCapFontSize(cap, size, family)).toBeCloseTo(expected, 10);
  });

  it('accent rise follows the table and ignores unlisted capitals', () => {
    expect(measureEngravedCapAccentRise('å', 100)).toBeCloseTo(18, 10);
    expect(measureEngravedCapAccentRise('Ç', 100)).toBe(0);
    expect(measureEngravedCapAccentRise('B', 100)).toBe(0);
  });
});

describe('metrics', () => {
  it('cap height depends on the family', () => {
    expect(measureEngravedCapHeight(100, 'Courier New')).toBeCloseTo(57, 10);
    expect(measureEngravedCapHeight(100)).toBeCloseTo(72, 10);
  });

  it.each([
    [20, 25, 21],
    [12, 15, 12],
    [0, 1, 1],
    [32, 40, 33],
  ])('box and baseline at %s', (size, box, baseline) => {
    expect(measureEngravedBoxHeight(size)).toBe(box);
    expect(measureEngravedBaselineY(size)).toBe(baseline);
  });

  it('ink centre offset only applies to monospace narrow characters', () => {
    expect(measureEngravedInkCenterOffsetX('AB日', 20, MONO)).toBeCloseTo(1.6, 10);
    expect(measureEngravedInkCenterOffsetX('AB', 20, 'Inter')).toBe(0);
  });

  it.each([
    ['abcdefghij', 136, MONO, 0, 20],
    ['abcdefghij', 145, MONO, 1, 20],
    ['', 34, MONO, 0, 50],
    ['abcd', 72, 'Inter', 0, 25],
    ['abcd', 1, MONO, 10, 1 / (4 * 0.68)],
  ])('max font size of %j in %s', (text, width, family, spacing, expected) => {
    expect(measureEngravedMaxFontSize(text, width, family, spacing)).toBeCloseTo(expected, 10);
  });
});

describe('fitting', () => {
  it.each([
    ['fits', 'abcdefghij', 130, 120, { displayText: 'abcdefghij', viewBoxWidth: 120, svgWidth: 120 }],
    ['squeezed', 'abcdefghij', 100, 120, { displayText: 'abcdefghij', viewBoxWidth: 120, svgWidth: 100 }],
    ['cut', 'abcdefghij', 100, 150, { displayText: 'abcdefg…', viewBoxWidth: 120, svgWidth: 100 }],
    ['empty', '', 100, 0, { displayText: '', viewBoxWidth: 1, svgWidth: 1 }],
  ])('%s', (_, text, W, N, expected) => {
    expect(fitEngravedText({ text, fontSize: 20, family: 'Inter', availableWidth: W, naturalWidth: N, minScale: 0.75 })).toEqual(
      expected,
    );
  });

  it('without an available width it draws monospace at its width and estimates proportional text', () => {
    expect(fitEngravedText({ text: 'abcdefghij', fontSize: 20, family: MONO, naturalWidth: 999, minScale: 0.75 }).svgWidth).toBeCloseTo(136);
    expect(fitEngravedText({ text: 'abcdefghij', fontSize: 20, family: 'Inter', naturalWidth: 80, minScale: 0.75 }).svgWidth).toBeCloseTo(110);
    expect(fitEngravedText({ text: '', fontSize: 20, family: 'Inter', minScale: 0.75 }).svgWidth).toBe(1);
  });

  it('cuts to nothing but the ellipsis when even one character cannot fit', () => {
    expect(fitEngravedText({ text: 'abc', fontSize: 20, family: 'Inter', availableWidth: 5, naturalWidth: 60, minScale: 0.75 }).displayText).toBe('…');
  });
});

describe('natural width', () => {
  afterEach(() => setTextMeasurer(null));

  it('measures proportional text with the injected measurer and its ink extents', () => {
    const fonts: string[] = [];
    setTextMeasurer((text, font) => {
      fonts.push(font);
      return { advance: text.length * 10, left: 2, right: text.length * 10 + 3 };
    });
    // The ink box (2 + 33) is wider than the advance (30); spacing adds 1 per code point.
    expect(measureNaturalWidth('abc', 16, 'Inter, sans-serif', 1)).toBe(38);
    expect(fonts).toEqual(['700 16px Inter, sans-serif']);
  });

  it('is unknown when nothing can measure, and arithmetic for monospace', () => {
    setTextMeasurer(() => null);
    expect(measureNaturalWidth('abc', 16, 'Inter')).toBeUndefined();
    expect(measureNaturalWidth('abc', 10, 'Courier New')).toBeCloseTo(20.4, 10);
  });
});

describe('fitting a line to a width', () => {
  afterEach(() => setTextMeasurer(null));

  it.each([
    // 12 letters of 7 px (84) and 1.5 of tracking each (18): 102 px at size 10.
    ['narrows the tracking first', 90, { fontSize: 10, letterSpacing: 0.5 }],
    ['then shrinks the size, to the half pixel below', 70, { fontSize: 8, letterSpacing: 0 }],
    ['keeps a text that fits', 102, { fontSize: 10, letterSpacing: 1.5 }],
  ])('%s', (_, width, expected) => {
    setTextMeasurer((text) => ({ advance: text.length * 7, left: 0, right: text.length * 7 }));
    expect(fitLineToWidth('REDEBEITRÄGE', width, 10, 'Inter', 1.5, '900')).toEqual(expected);
  });

  it('leaves the text as asked when nothing can measure it', () => {
    setTextMeasurer(() => null);
    expect(fitLineToWidth('REDEBEITRÄGE', 70, 10, 'Inter', 1.5)).toEqual({ fontSize: 10, letterSpacing: 1.5 });
  });
});
