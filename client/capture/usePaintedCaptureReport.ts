import { useEffect } from 'react';
import { reportCapturePanelPainted } from '../desktop';

/**
 * Runs `run` once a frame has been painted after this call: the animation frame comes before
 * that frame's painting, the task after it once the painting is done. A hidden page paints
 * nothing and gets no animation frame, so `run` waits until the page is shown. Answers the cancel.
 */
export function afterPaintedFrame(run: () => void): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const frame = requestAnimationFrame(() => {
    timer = setTimeout(run, 0);
  });
  return () => {
    cancelAnimationFrame(frame);
    if (timer !== undefined) clearTimeout(timer);
  };
}

/**
 * In the capture panel: tells the host once the capture numbered `serial` has been painted, so
 * that it takes its own waiting panel away from a window that now shows the capture. Run by the
 * screen that draws the capture, so the first frame after its commit is the capture's.
 */
export function usePaintedCaptureReport(serial: number | undefined): void {
  useEffect(() => {
    if (serial === undefined) return undefined;
    return afterPaintedFrame(() => reportCapturePanelPainted(serial));
  }, [serial]);
}
