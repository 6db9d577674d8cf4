// Starts the stand-in service for the client's service tests and stops it afterwards.
import { startStandIn } from '../../../dev-service/test/support/standIn';

export default async function setup(): Promise<() => Promise<void>> {
  const standIn = await startStandIn({ STREAM_FRAME_DELAY_MS: '5' }, Number(process.env.QUILLO_STAND_IN_PORT));
  return () => standIn.stop();
}
