/**
 * Runs `run` after the next frame is drawn, so work started there does not hold up that frame;
 * a hidden page draws no frames and runs it on the next task. Answers the cancel.
 */
export function afterNextPaint(run: () => void): () => void {
  let frame: number | undefined;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const nextTask = () => {
    frame = undefined;
    timer = setTimeout(run, 0);
  };
  if (document.visibilityState === 'hidden' || typeof requestAnimationFrame !== 'function') nextTask();
  else frame = requestAnimationFrame(nextTask);
  return () => {
    if (frame !== undefined) cancelAnimationFrame(frame);
    if (timer !== undefined) clearTimeout(timer);
  };
}
