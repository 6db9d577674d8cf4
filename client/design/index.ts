// The kit's single entry point: screens import every design export from here.
import './fonts';
export * from './theme/tokens';
export {
  PALETTES,
  PALETTE_KEYS,
  DEFAULT_PALETTE,
  MIN_ACCENT_CYCLE_LENGTH,
  resolvePalette,
  isPaletteKey,
  type Accent,
  type ColorScheme,
  type Palette,
  type PaletteKey,
  type SchemeColors,
} from './theme/palettes';
export { luminanceOf, withAlpha, shade } from './theme/color';
export { colorAtOpacity, hardShadow, hardTextShadow } from './theme/shadows';
export { createTheme, type Theme, type Plate, type CardTone } from './theme/createTheme';
export { ThemeProvider, useTheme, useResolvedScheme, type ThemeMode, type ThemeProviderProps } from './theme/ThemeProvider';
export {
  getThemeLayoutMetrics,
  contentColumnStyle,
  CONTENT_MAX_WIDTH,
  TABLET_MIN_WIDTH,
  SHORT_SCREEN_MAX_HEIGHT,
  TABLET_PAGE_TOP_PADDING,
  PHONE_PAGE_TOP_TRIM,
  type ThemeLayoutMetrics,
} from './theme/layout';
export { useThemeLayout } from './theme/useThemeLayout';
export { focusRingOn } from './theme/useDocumentFocusRing';
export { FOCUS_RING_ROOM, ringRoom, type BoxPadding } from './kit/focusRoom';
export { useWindowSize, type WindowSize } from './theme/useWindowSize';
export { useReducedMotion } from './theme/useReducedMotion';
export { useWebAnimation, type WebAnimation } from './kit/useWebAnimation';
export { IS_ANDROID, IS_WINDOWS_DESKTOP } from './theme/platform';
export {
  BrandMarkKey,
  BRAND_MARKS,
  BRAND_MARK_KEYS,
  DEFAULT_BRAND_MARK,
  BrandMarkGeometry,
  resolveBrandMark,
  isBrandMarkKey,
  measureBrandGlyphBaselineY,
  type BrandMarkColors,
} from './brand/brandMarks';
export { buildBrandMarkSvg, PRODUCT_WORD, type BrandMarkOptions } from './brand/buildBrandMarkSvg';
export {
  splitDropCapText,
  measureEngravedMonospaceWidth,
  measureEngravedDropCapPull,
  measureEngravedCapHeight,
  measureEngravedCapAccentRise,
  fitEngravedDropCapFontSize,
  measureEngravedInkCenterOffsetX,
  measureEngravedMaxFontSize,
  measureEngravedBoxHeight,
  measureEngravedBaselineY,
} from './kit/measure';
export { EngravedText, type EngravedTextProps, type TextAnchor, type ViewBox } from './kit/EngravedText';
export { EngravedLabel, type EngravedLabelProps, type DropCapStyle } from './kit/EngravedLabel';
export {
  EngravedArcLabel,
  EngravedBar,
  EngravedLine,
  EngravedProgressRing,
  EngravedSwitch,
  EngravedWell,
  type EngravedArcLabelProps,
  type EngravedBarProps,
  type EngravedLineProps,
  type EngravedProgressRingProps,
  type EngravedSwitchProps,
  type EngravedWellProps,
} from './kit/EngravedShapes';
export {
  Screen,
  ScreenScrollView,
  SectionTitle,
  type SafeAreaEdge,
  type ScreenProps,
  type ScreenScrollViewProps,
  type SectionTitleProps,
} from './kit/ScreenLayout';
export { Icon, type IconProps } from './icons/Icon';
export { ICON_GLYPHS, CLOSEST_GLYPHS, hasIconGlyph, loadLaterGlyphs, registerIconGlyphs, resolveIconGlyph } from './icons/iconTable';
export {
  ActionMenu,
  type ActionMenuItem,
  type ActionMenuProps,
} from './kit/ActionMenu';
export { AppBottomSheet, type AppBottomSheetProps } from './kit/AppBottomSheet';
export { CenteredOverlay, type CenteredOverlayProps, type OverlayFade } from './kit/CenteredOverlay';
export { EASE_IN, EASE_OUT, afterRunningAnimations, cancelAnimations, cubicBezier, playKeyframes } from './kit/webAnimation';
export { NotificationDrawer, type NotificationDrawerProps } from './kit/NotificationDrawer';
export { AvatarBadge, NotificationBadge, type AvatarBadgeProps } from './kit/Badges';
export {
  BrandMark,
  BrandGlyph,
  BrandWordmark,
  WORDMARK_LIP_DEPTH,
  WORDMARK_LIP_OPACITY,
  WORDMARK_LIP_RATIO,
  type BrandMarkProps,
  type BrandGlyphProps,
  type BrandWordmarkProps,
} from './kit/BrandPieces';
export { CardLabel, InfoRow, type CardLabelProps, type InfoRowProps } from './kit/CardLabel';
export { ChipSelector, type ChipSelectorProps } from './kit/ChipSelector';
export { ContextTagInput, type ContextTagInputProps } from './kit/ContextTagInput';
export { CenteredState, StateIcon, StateMessage, stateActionStyle, type CenteredStateProps } from './kit/CenteredState';
export { EmptyState, type EmptyStateProps } from './kit/EmptyState';
export { Spinner, type SpinnerProps } from './kit/Spinner';
export { visuallyHidden } from './kit/visuallyHidden';
export { ScreenHeading } from './kit/ScreenHeading';
export { LevelBadge, type LevelBadgeProps } from './kit/LevelBadge';
export {
  WeekRibbon,
  WEEK_RIBBON_WIDTH,
  WeeklyProgressDays,
  DEFAULT_WEEK_DAYS,
  type WeekRibbonProps,
  type WeeklyProgressDaysProps,
} from './kit/WeekDisplays';
export {
  POS_LABELS,
  POS_SHORT_LABELS,
  localizePartOfSpeech,
  shortenPartOfSpeech,
  type PartOfSpeechKey,
} from './kit/partOfSpeech';
export { useBoxWidth } from './kit/useBoxWidth';
export { useBoxSize } from './kit/useBoxSize';
export { useEscapeKey } from './kit/useEscapeKey';
export { useFocusTrap } from './kit/useFocusTrap';
export { useFocusHandOver } from './kit/useFocusHandOver';
export { useFocusRescue } from './kit/useFocusRescue';
export { useRovingFocus } from './kit/useRovingFocus';
export { useRevealOnShow } from './kit/useRevealOnShow';
export { RadioGroup, type RadioGroupProps } from './kit/RadioGroup';
export { SheetTitle } from './kit/SheetTitle';
export { SheetTitleContext } from './kit/sheetTitle';
export { canvasTextMeasurer, fitLineToWidth, setTextMeasurer, type FittedLine, type TextMeasurer, type TextMeasurement } from './kit/measure';
export { useFontsVersion } from './kit/useFontsVersion';
export {
  activeFilterTokens,
  FilterBar,
  FilterPopover,
  FilterRail,
  FilterSheet,
  FilterStamp,
  FilterTokenChip,
  hasActiveFilters,
  measureFilterAnchor,
  popoverPosition,
  type FilterAnchor,
  type FilterBarProps,
  type FilterGroup,
  type FilterPopoverProps,
  type FilterRailProps,
  type FilterSheetProps,
  type FilterStampProps,
  type FilterToken,
  type FilterTokenChipProps,
} from './kit/filters';
export {
  SpotlightTour,
  useSpotlightIndex,
  type SpotlightStep,
  type SpotlightTourProps,
} from './kit/SpotlightTour';
export {
  placeSpotlight,
  measureSpotlightTarget,
  type SpotlightPlacement,
  type SpotlightRect,
} from './kit/spotlightGeometry';
