import { describe, expect, it } from 'vitest';
import { BRAND_MARKS, measureBrandGlyphBaselineY, resolveBrandMark } from './brandMarks';
import { buildBrandMarkSvg } from './buildBrandMarkSvg';

const font = 'Courier New';

describe('buildBrandMarkSvg, unsplit mark', () => {
  it.each([
    [
      132,
      [
        '<svg xmlns="http://www.w3.org/2000/svg" width="132" height="132" viewBox="0 0 132 132">',
        '<filter id="mill-132" x="-50%" y="-50%" width="200%" height="200%">',
        '<feGaussianBlur in="SourceAlpha" stdDeviation="1.584" result="blur"/>',
        '<feOffset in="blur" dx="0.792" dy="0.792" result="offsetBlur"/>',
        '<rect width="132" height="132" fill="#1A1A1A"/>',
        '<circle cx="66" cy="69.432" r="46.2" fill="rgba(238, 232, 206, 0.15)"/>',
        '<circle cx="66" cy="66" r="46.2" fill="#EEE8CE" filter="url(#mill-132)"/>',
        '<text x="66" y="77.629" text-anchor="middle" font-family="Courier New" font-size="60.72" font-weight="700" fill="#1A1A1A" opacity="0.4">Q</text>',
        '<text x="66" y="74.725" text-anchor="middle" font-family="Courier New" font-size="60.72" font-weight="700" fill="#1A1A1A">Q</text>',
        '<rect x="48.84" y="84.48" width="34.32" height="7.92" rx="3.96" fill="#D6A251"/>',
      ],
    ],
    [
      512,
      [
        'width="512" height="512" viewBox="0 0 512 512"',
        '<filter id="mill-512"',
        'stdDeviation="6.144"',
        'dx="3.072" dy="3.072"',
        '<circle cx="256" cy="269.312" r="179.2" fill="rgba(238, 232, 206, 0.15)"/>',
        '<text x="256" y="289.843" text-anchor="middle" font-family="Courier New" font-size="235.52" font-weight="700" fill="#1A1A1A">Q</text>',
        '<rect x="189.44" y="327.68" width="133.12" height="30.72" rx="15.36" fill="#D6A251"/>',
      ],
    ],
  ])('at %s', (size, parts) => {
    const svg = buildBrandMarkSvg({ variant: BRAND_MARKS.ink, size, fontFamily: font });
    for (const part of parts) expect(svg).toContain(part);
    expect(svg).not.toContain('opacity="1"');
    expect(svg.indexOf('<rect width')).toBeLessThan(svg.indexOf('<circle'));
  });

  it('leaves out ground, disc and lip when asked', () => {
    const svg = buildBrandMarkSvg({ variant: BRAND_MARKS.ink, size: 132, fontFamily: font, withGround: false, withLip: false });
    expect(svg).not.toContain('<circle');
    expect(svg).not.toContain('<filter');
    expect(svg).not.toContain('opacity=');
    expect(svg).not.toContain('<rect width="132"');
  });

  it('escapes the font family as attribute text', () => {
    const svg = buildBrandMarkSvg({ variant: BRAND_MARKS.ink, size: 100, fontFamily: `"Evil" <Font> & 'co'` });
    expect(svg).toContain('font-family="&quot;Evil&quot; &lt;Font&gt; &amp; &apos;co&apos;"');
  });
});

describe('buildBrandMarkSvg, split mark', () => {
  it.each([
    [
      132,
      [
        '<clipPath id="split-l-132"><rect x="0" y="0" width="66" height="132"/></clipPath>',
        '<clipPath id="split-r-132"><rect x="66" y="0" width="66" height="132"/></clipPath>',
        '<rect width="132" height="132" rx="29.568" fill="#1A1A1A"/>',
        '<g transform="translate(-19.8 -19.8) scale(1.3)">',
        '<g clip-path="url(#split-l-132)">',
        'fill="#A4B7B4">Q</text>',
        '<g clip-path="url(#split-r-132)">',
        'fill="#D6A251">Q</text>',
        '<rect x="48.84" y="84.48" width="34.32" height="7.92" rx="3.96" fill="#923430"/>',
      ],
    ],
    [512, ['<clipPath id="split-l-512"><rect x="0" y="0" width="256" height="512"/>', 'translate(-76.8 -76.8) scale(1.3)', 'rx="114.688"']],
  ])('at %s', (size, parts) => {
    const svg = buildBrandMarkSvg({
      variant: BRAND_MARKS['split-sage-amber'],
      size,
      fontFamily: font,
      cornerRadius: size * 0.224,
      withDisc: true,
    });
    for (const part of parts) expect(svg).toContain(part);
    expect(svg).not.toContain('<circle');
    expect(svg).not.toContain('opacity="1"');
  });
});

describe('brand marks', () => {
  it('resolves an unknown key to the ink mark', () => {
    expect(resolveBrandMark('gold')).toBe(BRAND_MARKS.ink);
    expect(resolveBrandMark(undefined)).toBe(BRAND_MARKS.ink);
    expect(resolveBrandMark('sage')).toBe(BRAND_MARKS.sage);
  });

  it('puts the letter baseline at 56.61 % of the size', () => {
    expect(measureBrandGlyphBaselineY(100)).toBeCloseTo(56.61, 10);
  });
});
