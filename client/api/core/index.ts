export { API_URL, apiClient } from './apiClient';
export {
  acceptLanguageMiddleware,
  bearerMiddleware,
  createApiClient,
  decodeResponse,
  LearnerChangedError,
  sendOutgoing,
  type ApiClient,
  type ApiMiddleware,
  type ApiResult,
  type HttpMethod,
  type LearnerSession,
  type OutgoingRequest,
  type RequestDescription,
} from './client';
export { ExerciseSessionSource, ExerciseSessionStatus, ExerciseType, GradedBy } from './enums';
export { FOREIGN_ANSWER_CODE, ForeignAnswerError } from './foreignAnswer';
export { asksForLater, isPassingStatus } from './passingStatus';
export { deviceOffline, failureKindOf, isPassingFailure, isTimeLimitFailure, isUnconfirmedWrite, type FailureKind } from './failureKind';
export { resolveErrorMessage, toApiError, type ApiError, type ApiErrorEnvelope, type ErrorTranslate } from './errors';
export { fetchOrNetworkError, isAbortError, isNetworkError, NetworkError } from './networkError';
export { requestData, requestDone, requestPage } from './operations';
export {
  confirmDelete,
  confirmKeyedWrite,
  confirmWrite,
  isOutcomeUnknown,
  LostAnswerError,
  readsAsGone,
  UNCONFIRMED_WRITE_CODE,
  UnconfirmedWriteError,
  WriteNotDoneError,
  type ReadBack,
} from './writeOutcome';
export { IntentKeys, makeIntentKey, useIntentKeys } from './intentKeys';
export {
  known,
  knownList,
  knownOr,
  entries,
  list,
  maybeKnown,
  optionalList,
  maybe,
  orDefault,
  orNull,
  readAnswer,
  texts,
  UNREADABLE_ANSWER_CODE,
  UnreadableAnswerError,
  type AnswerSchema,
} from './answer';
export { FIRST_PAGE, nextPageParam, PAGE_SIZE, type PagedResponse, type Pagination } from './paging';
export {
  getAcceptLanguage,
  readAccessToken,
  readSessionLearner,
  refreshSessionForStream,
  setAcceptLanguageProvider,
  setAccessTokenProvider,
  setSessionLearnerProvider,
  setSessionRefresher,
  type AcceptLanguageProvider,
  type AccessTokenProvider,
} from './providers';
export { announceStaleToOtherPages } from './crossWindowStale';
export { timeLimits, untilAborted } from './timeLimits';
export { startReconnectBackoff, type ReconnectBackoff } from './reconnectRetry';
export { ApiQueryProvider, createQueryClient, QUERY_GC_TIME_MS, QUERY_STALE_TIME_MS } from './queryClient';
export { refreshWhenOutcomeUnknown, useRefreshingMutation } from './refreshingMutation';
export { usePollWhileVisible } from './visiblePolling';
export { readSseStream, StreamTransportError, takeFrames, type SseFrame } from './sse';
export {
  createStreamedAnalysis,
  failureOfResponse,
  type StreamedAnalysis,
  type StreamedAnalysisOptions,
  type StreamedAnalysisState,
} from './streamedAnalysis';
export { useStreamedAnalysis, type StreamedAnalysisHook } from './useStreamedAnalysis';
export { buildUrl, fillPathTemplate, serializeQuery, type PathValues, type QueryValues, type QueryValue } from './url';
export { labelIn } from './labels';
