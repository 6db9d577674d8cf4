import type { CSSProperties } from 'react';

export const TABLET_MIN_WIDTH = 700;
export const SHORT_SCREEN_MAX_HEIGHT = 700;
export const CONTENT_MAX_WIDTH = 700;
export const TABLET_PAGE_TOP_PADDING = 44;
export const PHONE_PAGE_TOP_TRIM = 20;

export const contentColumnStyle: CSSProperties = {
  width: '100%',
  maxWidth: CONTENT_MAX_WIDTH,
  marginLeft: 'auto',
  marginRight: 'auto',
};

export interface ThemeLayoutMetrics {
  isTablet: boolean;
  isShortScreen: boolean;
  pageHorizontalPadding: number;
  sectionTopSpacing: number;
  controlHeightMd: number;
  controlFontMd: number;
  controlHorizontalPaddingMd: number;
}

function clamp(value: number, min: number, max: number): number {
  return Math.min(Math.max(value, min), max);
}

export function getThemeLayoutMetrics(width: number, height: number): ThemeLayoutMetrics {
  const isTablet = width >= TABLET_MIN_WIDTH;
  return {
    isTablet,
    isShortScreen: !isTablet && height <= SHORT_SCREEN_MAX_HEIGHT,
    pageHorizontalPadding: clamp(0.04 * width, 12, isTablet ? 40 : 20),
    sectionTopSpacing: clamp(0.02 * height, 10, 20),
    controlHeightMd: clamp(0.11 * width, 38, 46),
    controlFontMd: clamp(0.04 * width, 14, 16),
    controlHorizontalPaddingMd: clamp(0.06 * width, 18, 24),
  };
}
