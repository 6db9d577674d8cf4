import { CaptureScreen } from '@/capture';

export default CaptureScreen;
