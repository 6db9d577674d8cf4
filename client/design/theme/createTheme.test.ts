import { describe, expect, it } from 'vitest';
import { createTheme } from './createTheme';
import { PALETTES } from './palettes';

describe('createTheme', () => {
  const light = createTheme('default', 'light');

  it('builds an unknown palette key as the default palette', () => {
    const theme = createTheme('neon-from-the-service', 'dark');
    expect(theme.palette).toBe('default');
    expect(theme.colors).toBe(PALETTES.default.dark);
  });

  it.each([
    ['#923430', '#923430', 'already readable (contrast 6.19)'],
    ['#808F8C', '#7a8783', 'first mixing step'],
    ['#D6A251', '#8c7650', 'fourth mixing step'],
    ['#EEE8CE', '#7f7c70', 'the background itself'],
    ['rgba(146, 52, 48, 1)', 'rgba(146, 52, 48, 1)', 'not a hex colour'],
  ])('onGround of %s is %s (%s)', (color, expected) => {
    expect(light.onGround(color)).toBe(expected);
  });

  it('caches onGround per theme object', () => {
    const theme = createTheme('default', 'light');
    expect(theme.onGround('#808F8C')).toBe(theme.onGround('#808F8C'));
    expect(createTheme('default', 'dark').onGround('#808F8C')).toBe('#808F8C');
  });

  it.each([
    ['default', -1, 12],
    ['default', 13, 0],
    ['default', -14, 12],
    ['americana', 13, 13],
    ['americana', 15, 0],
  ])('%s accentAt(%s) is accent %s', (palette, index, expected) => {
    const theme = createTheme(palette, 'light');
    expect(theme.accentAt(index)).toBe(theme.accents[expected]);
  });

  it('picks dark ink on light fields and light ink on dark or unreadable ones', () => {
    const dark = createTheme('default', 'dark');
    expect(dark.inkOn('#EEE8CE')).toBe('#1A1A1A');
    expect(dark.inkOn('#1A1A1A')).toBe('#EEE8CE');
    expect(dark.inkOn('tomato')).toBe('#EEE8CE');
  });

  it('builds the plate from the scheme', () => {
    expect(createTheme('default', 'dark').plate).toEqual({ fill: '#EEE8CE', ink: '#1A1A1A', shadow: '#EEE8CE' });
    expect(light.plate).toEqual({ fill: '#EEE8CE', ink: '#5A5850', shadow: 'rgba(26, 26, 26, 0.26)' });
  });

  it('cardTone outlines a background-coloured card in faint ink in the light scheme', () => {
    const tone = light.cardTone('#eee8ce', '#FF0000');
    expect(tone.ink).toBe('#5A5850');
    expect(tone.surface).toMatchObject({ backgroundColor: '#EEE8CE', borderWidth: 1, borderColor: 'rgba(26, 26, 26, 0.3)' });
  });

  it('cardTone outlines a coloured card in its corrected ink in the light scheme', () => {
    const tone = light.cardTone('#D6A251');
    expect(tone.ink).toBe('#8c7650');
    expect(tone.surface.borderColor).toBe('#8c7650');
  });

  it('cardTone fills a solid card in the dark scheme', () => {
    const dark = createTheme('default', 'dark');
    expect(dark.cardTone('#D6A251')).toEqual({ surface: { backgroundColor: '#D6A251' }, ink: '#1A1A1A' });
    expect(dark.cardTone('#D6A251', '#FFFFFF').ink).toBe('#FFFFFF');
  });

  it('cardSurface casts a hard shadow only when lifted and not pressed', () => {
    expect(light.cardSurface(0).boxShadow).toBeUndefined();
    expect(light.cardSurface(5).boxShadow).toMatch(/^0px 5px 0px 0px /);
    const pressed = light.cardSurface(5, true);
    expect(pressed.boxShadow).toBeUndefined();
    expect(pressed.transform).toBe('translateY(5px)');
  });

  it('emboss and engrave use zero-radius shadows with scheme defaults', () => {
    const dark = createTheme('default', 'dark');
    expect(dark.emboss().textShadow).toBe('0px 1px 0px rgba(238, 232, 206, 0.65)');
    expect(light.emboss().textShadow).toBe('0px 1px 0px rgba(26, 26, 26, 0.3)');
    expect(dark.engrave().textShadow).toBe('0px -1px 0px #0D0D0D');
    expect(light.engrave().textShadow).toBe('0px 1px 0px #F7F3E2');
    expect(light.engrave('#000000', 2).textShadow).toBe('0px 2px 0px #000000');
  });
});
