import { describe, expect, it } from 'vitest';
import { getThemeLayoutMetrics } from './layout';

describe('getThemeLayoutMetrics', () => {
  it.each([
    [699, 700, false, true],
    [699, 701, false, false],
    [700, 500, true, false],
    [1280, 832, true, false],
  ])('%sx%s: tablet %s, short %s', (width, height, isTablet, isShortScreen) => {
    expect(getThemeLayoutMetrics(width, height)).toMatchObject({ isTablet, isShortScreen });
  });

  it('clamps the sizes to their ranges', () => {
    expect(getThemeLayoutMetrics(1280, 832)).toEqual({
      isTablet: true,
      isShortScreen: false,
      pageHorizontalPadding: 40,
      sectionTopSpacing: 16.64,
      controlHeightMd: 46,
      controlFontMd: 16,
      controlHorizontalPaddingMd: 24,
    });
    expect(getThemeLayoutMetrics(200, 300)).toMatchObject({
      pageHorizontalPadding: 12,
      sectionTopSpacing: 10,
      controlHeightMd: 38,
      controlFontMd: 14,
      controlHorizontalPaddingMd: 18,
    });
    expect(getThemeLayoutMetrics(699, 800).pageHorizontalPadding).toBe(20);
  });
});
