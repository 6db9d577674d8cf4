import { useCallback, useEffect, useMemo, useRef, useState, type UIEvent } from 'react';
import { useCompleteTourMutation, usePreferences, useUpdatePreferenceMutation } from '@/api/account';
import { apiClient } from '@/api/core';
import { measureSpotlightTarget, type SpotlightRect } from '@/design';
import { useHelpGuideSessionStore } from '@/stores';
import { isTourVisible, isUsableRect, revealShift, sameRect } from './tourRules';
import { useFollowTargets } from './useFollowTargets';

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
  const [dismissed, setDismissed] = useState(false);
  const [rects, setRects] = useState<Readonly<Record<string, SpotlightRect>>>({});
  const elements = useRef(new Map<string, HTMLElement>());
  const refCallbacks = useRef(new Map<string, (element: HTMLElement | null) => void>());
  // Where each target was last measured, to tell a move from a rest.
  const measured = useRef(new Map<string, SpotlightRect>());
  const scroller = useRef<HTMLElement | null>(null);
  const scrollOffset = useRef(0);
  const isVisible = isTourVisible({ code, dismissed, skipped, preferences });
  const visibleRef = useRef(isVisible);
  visibleRef.current = isVisible;
  const rectsRef = useRef(rects);
  rectsRef.current = rects;

  // Tab screens stay mounted while hidden: every visit decides afresh, so a tour whose completion
  // failed to save shows again, while a saved one stays out through the preferences.
  useEffect(() => {
    setDismissed(false);
  }, []);

  const setRect = useCallback((key: string, rect: SpotlightRect) => {
    if (!isUsableRect(rect)) return;
    setRects((previous) => (sameRect(previous[key], rect) ? previous : { ...previous, [key]: rect }));
  }, []);

  /** Measures one target; true when it is somewhere else than last time. */
  const measureNow = useCallback(
    (key: string) => {
      if (!visibleRef.current) return false;
      let moved = false;
      measureSpotlightTarget(elements.current.get(key), (rect) => {
        if (sameRect(measured.current.get(key), rect)) return;
        measured.current.set(key, rect);
        moved = true;
        setRect(key, rect);
      });
      return moved;
    },
    [setRect],
  );

  const remeasure = useCallback(() => {
    let moved = false;
    for (const key of elements.current.keys()) moved = measureNow(key) || moved;
    return moved;
  }, [measureNow]);

  const follow = useFollowTargets(isVisible, remeasure);

  const measure = useCallback((key: string) => () => measureNow(key), [measureNow]);

  const resizeObserver = useMemo(() => {
    if (typeof ResizeObserver === 'undefined') return null;
    return new ResizeObserver((entries) => {
      for (const entry of entries) {
        const key = (entry.target as HTMLElement).dataset.tourTarget;
        if (key && measureNow(key)) follow();
      }
    });
  }, [measureNow, follow]);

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
          // A target often mounts with an entrance (it slides in with its screen): followed to its rest.
          follow();
        };
        refCallbacks.current.set(key, callback);
      }
      return callback;
    },
    [measureNow, resizeObserver, follow],
  );

  // The view that scrolls a target into place, and how far it has scrolled.
  const scrollProps = useMemo(
    () => ({
      ref: (element: HTMLElement | null) => {
        scroller.current = element;
      },
      onScroll: (event: UIEvent<HTMLElement>) => {
        scrollOffset.current = event.currentTarget.scrollTop;
      },
    }),
    [],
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
      // The scroll's own events move the ring along with the target.
      view.scrollTo({ top: Math.max(scrollOffset.current + shift, 0), behavior: 'smooth' });
    },
    [remeasure],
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
