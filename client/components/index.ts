// Pieces several screens share that are not part of the kit.
export { CARD_PRESS_DEPTH, LEADERBOARD_VISIBLE } from './constants';
export { GLASS_BODY_STOPS, PANEL_GLASS, SHEET_GLASS, withGlassAlpha, type GlassLevel, type GlassLevelRecord } from './glass';
export { HowToVideoModal } from './HowToVideoModal';
export type { HowToVideoModalProps } from './HowToVideoOverlay';
export {
  CHROME_EXTENSION_URL,
  PRODUCT_SITE_URL,
  resolveSaveWordsMedia,
  SAFARI_EXTENSION_URL,
  SAVE_WORDS_GUIDE_URL,
  SAVE_WORDS_VIDEO_URL,
  saveWordsDesktopVideoUrl,
  saveWordsTabletVideoUrl,
  SCHEDULE_GUIDE_URL,
  type HowToMedia,
  type HowToSurface,
} from './howToMedia';
export { PuzzlePiece, PuzzleStage, type PuzzlePieceProps, type PuzzleStageProps } from './PuzzleStage';
export { ReportSheet, type ReportSheetProps } from './ReportSheet';
export { EXERCISE_REPORT_ISSUES, WORD_REPORT_ISSUES, type ReportIssue, type ReportTarget } from './reportRules';
export { RuledText, type RuledTextProps } from './RuledText';
export { TimeOfDayPicker, type TimeOfDayPickerProps } from './TimeOfDayPicker';
export { systemTimeZone } from './timeOfDay';
export { useCardPress, useTapFeedback } from './useCardPress';
export { useFittedFontSize } from './useFittedFontSize';
export { useHover } from './useHover';
export { PullToRefresh, type PullToRefreshProps } from './PullToRefresh';
export { usePullToRefresh, type PullToRefreshControl } from './usePullToRefresh';
export { SCROLLS_VIEW_ATTRIBUTE, wheelPixels } from './pullGesture';
export { RoundIconButton, type RoundIconButtonProps } from './RoundIconButton';
export { HelpGuideTour, type HelpGuideTourProps } from './tours/HelpGuideTour';
export { useHelpGuide, type HelpGuide } from './tours/useHelpGuide';
export { isTourVisible, revealShift, type TourVisibilityInput } from './tours/tourRules';
export * from './tours/tours';
export { anyLoadFailed, awaitingData, LoadFailedState, type LoadResult } from './LoadFailure';
export type { LoadState, RefreshResult, TypedLoad } from './loadResult';
export { LoadingState, NotFoundState, UnsupportedState, type NotFoundStateProps } from './LoadStates';
export { useLoadState } from './useLoadState';
export { useErrorText } from './useErrorText';
export { RefreshFailedNotice, type RefreshFailedNoticeProps } from './RefreshFailedNotice';
export { WaitingState } from './WaitingState';
