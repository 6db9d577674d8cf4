import { describe, expect, it } from 'vitest';
import { captureKeyIcon, isPairingCodeComplete, parsePairingLink } from './pairingCode';

describe('typed pairing codes', () => {
  it.each([
    ['', false],
    ['abc-de', false],
    ['abc-def', true],
    ['ABC·DEF', true],
    ['  a b c d e f ', true],
    ['------', false],
    ['ÄÖÜ123', true],
  ])('%j is complete: %s', (text, complete) => {
    expect(isPairingCodeComplete(text)).toBe(complete);
  });
});

describe('pairing links', () => {
  it.each([
    ['quillo://pair/AB_c-9', 'AB_c-9'],
    ['  quillo://pair/XYZ123  ', 'XYZ123'],
    ['https://quillo.example/pair/XYZ123', 'XYZ123'],
    ['http://quillo.example/app/pair/XYZ123/', 'XYZ123'],
    ['https://quillo.example/pair/XYZ123?x=1', null],
    ['https://quillo.example/pair/XYZ123#top', null],
    ['quillo://pair/XYZ123/extra', null],
    ['quillo://pair/..', null],
    ['ftp://quillo.example/pair/XYZ123', null],
    ['XYZ123', null],
  ])('%j gives %j', (text, code) => {
    expect(parsePairingLink(text)).toBe(code);
  });
});

describe('browser icons', () => {
  it.each([
    ['Safari and Chrome', 'safari'],
    ['Microsoft EDGE', 'edge'],
    ['Firefox on Linux', 'firefox-browser'],
    ['Chrome on Linux', 'chrome'],
    ['Brave', 'window-maximize'],
  ])('%j shows %s', (label, icon) => {
    expect(captureKeyIcon(label)).toBe(icon);
  });
});
