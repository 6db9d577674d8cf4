import { useQueryClient } from '@tanstack/react-query';
import { lazy, Suspense, useCallback, useEffect, useMemo, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useSearchParams } from 'react-router';
import { contentColumnStyle, Icon, Spinner, useEscapeKey, useTheme } from '../design';
import { dismissCapturePanel, isCapturePanelWindow, resizeCapturePanel } from '../desktop';
import { syncLocaleFromStorage } from '../i18n';
import { useSpeak } from '../services/speech';
import { useLearningLanguages } from '../services/learningLanguages';
import { CapturePanelCrashGuard } from './CapturePanelCrashGuard';
import { CapturePanelNotice } from './CapturePanelNotice';
import { CapturePanelView } from './CapturePanelView';
import { CAPTURE_ID_PARAM, CAPTURE_ROUTE, clearCapture, resolveCaptureScreenInput, useCaptureStore } from './captureStore';
import { createPanelResizeMemory } from './lookupLogic';
import { useDropOnLearnerChange } from './useDropOnLearnerChange';
import { usePaintedCaptureReport } from './usePaintedCaptureReport';

// Outside the capture window this route shows the page view; the capture window's panel never
// does, so the view's code is fetched only where it is shown.
const LookupView = lazy(() => import('./LookupView').then((module) => ({ default: module.LookupView })));

function useCaptureInput() {
  const [params] = useSearchParams();
  const id = params.get(CAPTURE_ID_PARAM);
  const stored = useCaptureStore((state) => (state.current?.id === id ? state.current : null));
  return useMemo(
    () => (stored ?? resolveCaptureScreenInput(Object.fromEntries(params))),
    [stored, params],
  );
}

/** The host's number of the capture this route shows, when the host handed it over. */
function useShownCaptureSerial(): number | undefined {
  const [params] = useSearchParams();
  const id = params.get(CAPTURE_ID_PARAM);
  return useCaptureStore((state) => (state.current?.id === id ? state.current.serial : undefined));
}

/**
 * The route "capture": the floating panel inside the capture window, the page lookup
 * elsewhere. The panel's page shares storage with the main window, so each new text
 * re-reads the cached data and the interface language written there; the session it follows
 * at all times, and a change of learner hides the panel and drops what it showed.
 */
export function CaptureScreen() {
  const { text, sourceUrl, shortened, unreadable } = useCaptureInput();
  const inPanel = useMemo(() => isCapturePanelWindow(), []);
  const serial = useShownCaptureSerial();
  usePaintedCaptureReport(inPanel ? serial : undefined);
  const navigate = useNavigate();
  const queryClient = useQueryClient();
  const theme = useTheme();
  const { t } = useTranslation('share');
  const { targetLanguage } = useLearningLanguages();
  const { speak, isSupported: canSpeak } = useSpeak(targetLanguage);

  useEffect(() => {
    if (!inPanel) return;
    void queryClient.refetchQueries();
    void syncLocaleFromStorage();
  }, [inPanel, text, queryClient]);

  const resizeMemory = useRef(createPanelResizeMemory());
  const onContentHeight = useCallback(
    (height: number, view?: string) => {
      const wanted = resizeMemory.current(text, height, view);
      if (wanted !== null) resizeCapturePanel(wanted);
    },
    [text],
  );

  const dismiss = useCallback(() => {
    const hiding = dismissCapturePanel(() => {
      clearCapture();
      void navigate(CAPTURE_ROUTE, { replace: true });
    });
    if (hiding) return;
    if (window.history.length > 1) void navigate(-1);
    else void navigate('/', { replace: true });
  }, [navigate]);

  useDropOnLearnerChange(inPanel, dismiss);

  // Taken here: the main window's own Escape (minimise) must not act on it too.
  useEscapeKey(!inPanel, dismiss, { skipHandled: true });

  if (inPanel) {
    if (unreadable) {
      return <CapturePanelNotice message={t('clipboardUnreadable')} onDismiss={dismiss} onContentHeight={onContentHeight} />;
    }
    if (!text) {
      return (
        <p style={{ margin: 0, padding: 24, textAlign: 'center', color: theme.colors.ink }}>{t('noTextShared')}</p>
      );
    }
    return (
      <CapturePanelCrashGuard resetKey={text}>
        <CapturePanelView sourceText={text} sourceUrl={sourceUrl} shortened={shortened} onDismiss={dismiss} onContentHeight={onContentHeight} />
      </CapturePanelCrashGuard>
    );
  }

  return (
    <div data-testid="lookup-page" style={{ ...contentColumnStyle, boxSizing: 'border-box', padding: '8px 12px 0', color: theme.colors.ink }}>
      <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between' }}>
        <strong style={{ fontSize: 13, letterSpacing: 1 }}>{t('header')}</strong>
        {canSpeak && text ? (
          <button type="button" aria-label={t('speak', { ns: 'common' })} onClick={() => speak(text)}>
            <Icon name="volume-high" size={16} />
          </button>
        ) : null}
      </div>
      <Suspense fallback={<div style={{ display: 'grid', placeItems: 'center', padding: 24 }}><Spinner size={20} /></div>}>
        <LookupView sourceText={text} sourceUrl={sourceUrl} />
      </Suspense>
    </div>
  );
}
