import { useCallback, useEffect, useMemo, useRef, useState, type UIEvent } from 'react';
import { useCompleteTourMutation, usePreferences, useUpdatePreferenceMutation } from '@/api/account';
import { apiClient } from '@/api/core';
import { afterRunningAnimations, measureSpotlightTarget, useWindowSize, type SpotlightRect } from '@/design';
import { useHelpGuideSessionStore } from '@/stores';
import { isTourVisible, isUsableRect, revealShift, sameRect } from './tourRules';

/** Remeasure once the view has settled after scrolling a target into place. */
const SCROLL_SETTLE_MS = 420;
/** A second look after the entrances have ended. */
const LATE_MEASURE_MS = 400;

export interface HelpGuide {
  isVisible: boolean;
  rects: Readonly<Record<string, SpotlightRect>>;
  register: (key: string) => (element: HTMLElement | null) => void;
  measure: (key: string) => () => void;
  setRect: (key: string, rect: SpotlightRect) => void;
  remeasure: () => void;
  scrollProps: { ref: (element: HTMLElement | null) => void; onScroll: (event: UIEvent<HTMLElement>) => void };
  revealStep: (key: string) => void;
  finish: () => void;
  skipForSession: () => void;
  disableGuide: () => void;
}

/** One screen's guided tour: whether it shows, where its targets are, and the three ways it ends. */
export function useHelpGuide(code: string): HelpGuide {
  const { data: preferences } = usePreferences(apiClient);
  const skipped = useHelpGuideSessionStore((state) => state.skipped);
  const skipStored = useHelpGuideSessionStore((state) => state.skipForSession);
  const completeTour = useCompleteTourMutation(apiClient);
  const updatePreferences = useUpdatePreferenceMutation(apiClient);
  const { width, height } = useWindowSize();
  const [dismissed, setDismissed] = useState(false);
  const [rects, setRects] = useState<Readonly<Record<string, SpotlightRect>>>({});
  const elements = useRef(new Map<string, HTMLElement>());
  const refCallbacks = useRef(new Map<string, (element: HTMLElement | null) => void>());
  const scroller = useRef<HTMLElement | null>(null);
  const scrollOffset = useRef(0);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());
  const isVisible = isTourVisible({ code, dismissed, skipped, preferences });
  const visibleRef = useRef(isVisible);
  visibleRef.current = isVisible;
  const rectsRef = useRef(rects);
  rectsRef.current = rects;

  // Tab screens stay mounted while hidden: every visit decides afresh, so a tour whose completion
  // failed to save shows again, while a saved one stays out through the preferences.
  useEffect(() => {
    setDismissed(false);
    const pending = timers.current;
    return () => {
      for (const timer of pending) clearTimeout(timer);
      pending.clear();
    };
  }, []);

  const later = useCallback((action: () => void, delayMs: number) => {
    const timer = setTimeout(() => {
      timers.current.delete(timer);
      action();
    }, delayMs);
    timers.current.add(timer);
  }, []);

  const setRect = useCallback((key: string, rect: SpotlightRect) => {
    if (!isUsableRect(rect)) return;
    setRects((previous) => (sameRect(previous[key], rect) ? previous : { ...previous, [key]: rect }));
  }, []);

  const measureNow = useCallback(
    (key: string) => {
      if (!visibleRef.current) return;
      measureSpotlightTarget(elements.current.get(key), (rect) => setRect(key, rect));
    },
    [setRect],
  );

  const remeasure = useCallback(() => {
    for (const key of elements.current.keys()) measureNow(key);
  }, [measureNow]);

  const measure = useCallback((key: string) => () => measureNow(key), [measureNow]);

  const resizeObserver = useMemo(() => {
    if (typeof ResizeObserver === 'undefined') return null;
    return new ResizeObserver((entries) => {
      for (const entry of entries) {
        const key = (entry.target as HTMLElement).dataset.tourTarget;
        if (key) measureNow(key);
      }
    });
  }, [measureNow]);

  useEffect(() => () => resizeObserver?.disconnect(), [resizeObserver]);

  const register = useCallback(
    (key: string) => {
      let callback = refCallbacks.current.get(key);
      if (!callback) {
        callback = (element: HTMLElement | null) => {
          const previous = elements.current.get(key);
          if (previous && previous !== element) resizeObserver?.unobserve(previous);
          if (!element) {
            elements.current.delete(key);
            return;
          }
          element.dataset.tourTarget = key;
          elements.current.set(key, element);
          resizeObserver?.observe(element);
          measureNow(key);
        };
        refCallbacks.current.set(key, callback);
      }
      return callback;
    },
    [measureNow, resizeObserver],
  );

  // Targets slide in with their screen (transforms, which no resize observer sees): measure once
  // every entrance has ended, and once more a little later for whatever settles after it.
  useEffect(() => {
    if (!isVisible) return undefined;
    let late: ReturnType<typeof setTimeout> | undefined;
    const cancelWait = afterRunningAnimations(() => {
      remeasure();
      late = setTimeout(remeasure, LATE_MEASURE_MS);
    });
    return () => {
      cancelWait();
      clearTimeout(late);
    };
  }, [isVisible, remeasure]);

  useEffect(() => {
    if (isVisible) remeasure();
  }, [isVisible, width, height, remeasure]);

  // The ring follows the view while it scrolls (a smooth scroll can outlast the settle timer on a
  // busy machine): one measure per frame, after the frame's last scroll event.
  const scrollFrame = useRef(0);
  useEffect(() => () => cancelAnimationFrame(scrollFrame.current), []);
  const scrollProps = useMemo(
    () => ({
      ref: (element: HTMLElement | null) => {
        scroller.current = element;
      },
      onScroll: (event: UIEvent<HTMLElement>) => {
        scrollOffset.current = event.currentTarget.scrollTop;
        if (!isVisible) return;
        cancelAnimationFrame(scrollFrame.current);
        scrollFrame.current = requestAnimationFrame(remeasure);
      },
    }),
    [isVisible, remeasure],
  );

  const revealStep = useCallback(
    (key: string) => {
      const rect = rectsRef.current[key];
      const view = scroller.current;
      if (!rect || !elements.current.has(key) || !view) {
        remeasure();
        return;
      }
      const shift = revealShift(rect, window.innerHeight);
      if (shift === 0) {
        remeasure();
        return;
      }
      view.scrollTo({ top: Math.max(scrollOffset.current + shift, 0), behavior: 'smooth' });
      later(remeasure, SCROLL_SETTLE_MS);
    },
    [later, remeasure],
  );

  const finish = useCallback(() => {
    setDismissed(true);
    completeTour.mutate(code);
  }, [code, completeTour]);

  const skipForSession = useCallback(() => {
    setDismissed(true);
    skipStored(code);
  }, [code, skipStored]);

  const disableGuide = useCallback(() => {
    setDismissed(true);
    updatePreferences.mutate({ helpGuideEnabled: false });
  }, [updatePreferences]);

  return { isVisible, rects, register, measure, setRect, remeasure, scrollProps, revealStep, finish, skipForSession, disableGuide };
}
