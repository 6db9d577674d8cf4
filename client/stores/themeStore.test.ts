import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_THEME_SETTINGS, THEME_STORAGE_KEYS, useThemeStore } from './themeStore';
import { useVoiceStore, VOICES_STORAGE_KEY } from './voiceStore';

beforeEach(() => {
  localStorage.clear();
  useThemeStore.setState({ ...DEFAULT_THEME_SETTINGS, isHydrated: false });
  useVoiceStore.setState({ voiceIdByLanguage: {}, isHydrated: false });
});

afterEach(() => vi.restoreAllMocks());

describe('theme store hydration', () => {
  it.each([
    { stored: {}, expected: DEFAULT_THEME_SETTINGS },
    {
      stored: { mode: 'blue', fontSize: 'xl', palette: 'no-such-palette', brandMark: 'sage' },
      expected: { mode: 'dark', fontSize: 'md', palette: 'no-such-palette', brandMark: 'sage' },
    },
    {
      stored: { mode: 'light', fontSize: 'lg', palette: 'roast', brandMark: 'split-ink-crimson' },
      expected: { mode: 'light', fontSize: 'lg', palette: 'roast', brandMark: 'split-ink-crimson' },
    },
    { stored: { mode: 'LIGHT', fontSize: ' sm' }, expected: DEFAULT_THEME_SETTINGS },
  ])('stored $stored', ({ stored, expected }) => {
    for (const [key, value] of Object.entries(stored)) {
      localStorage.setItem(THEME_STORAGE_KEYS[key as keyof typeof THEME_STORAGE_KEYS], value);
    }
    useThemeStore.getState().hydrate();
    const { mode, fontSize, palette, brandMark, isHydrated } = useThemeStore.getState();
    expect({ mode, fontSize, palette, brandMark }).toEqual(expected);
    expect(isHydrated).toBe(true);
  });

  it('keeps its defaults and still opens when storage cannot be read', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    useThemeStore.getState().hydrate();
    expect(useThemeStore.getState()).toMatchObject({ ...DEFAULT_THEME_SETTINGS, isHydrated: true });
  });
});

describe('theme store changes', () => {
  it('writes exactly the fields given', () => {
    const setItem = vi.spyOn(Storage.prototype, 'setItem');
    useThemeStore.getState().setTheme({ palette: 'garnet' });
    expect(setItem.mock.calls).toEqual([['quillo.theme.palette', 'garnet']]);
    expect(useThemeStore.getState().palette).toBe('garnet');
  });

  it('changes the state even when the write fails', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('quota');
    });
    useThemeStore.getState().setTheme({ mode: 'light' });
    expect(useThemeStore.getState().mode).toBe('light');
  });

  it('adopts valid preference fields and keeps the rest', () => {
    useThemeStore.getState().adoptServerPreference({ themeMode: 'neon', colorPalette: 'alpine', fontSize: 'lg', brandMark: null });
    expect(useThemeStore.getState()).toMatchObject({ mode: 'dark', palette: 'alpine', fontSize: 'lg', brandMark: 'ink' });
    expect(localStorage.getItem('quillo.theme.palette')).toBe('alpine');
  });

  it('writes nothing when the preferences equal the current theme', () => {
    const setItem = vi.spyOn(Storage.prototype, 'setItem');
    useThemeStore.getState().adoptServerPreference({ themeMode: 'dark', colorPalette: 'americana', fontSize: 'md', brandMark: 'ink' });
    expect(setItem).not.toHaveBeenCalled();
  });
});

describe('voice store', () => {
  it.each([
    { stored: null, expected: {} },
    { stored: '{"en":"v1","de":"v2"}', expected: { en: 'v1', de: 'v2' } },
    { stored: 'not json', expected: { fr: 'kept' } },
    { stored: '[1,2]', expected: { fr: 'kept' } },
  ])('hydrates from $stored', ({ stored, expected }) => {
    if (stored !== null) localStorage.setItem(VOICES_STORAGE_KEY, stored);
    if (stored !== null) useVoiceStore.setState({ voiceIdByLanguage: { fr: 'kept' } });
    useVoiceStore.getState().hydrate();
    expect(useVoiceStore.getState()).toMatchObject({ voiceIdByLanguage: expected, isHydrated: true });
  });

  it('sets and removes a voice and stores the whole map', () => {
    const { setVoice } = useVoiceStore.getState();
    setVoice('en', 'alex');
    setVoice('de', 'anna');
    setVoice('en', null);
    expect(useVoiceStore.getState().voiceIdByLanguage).toEqual({ de: 'anna' });
    expect(JSON.parse(localStorage.getItem(VOICES_STORAGE_KEY) ?? '')).toEqual({ de: 'anna' });
  });
});
